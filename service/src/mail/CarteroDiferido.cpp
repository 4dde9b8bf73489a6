#include "service/src/mail/CarteroDiferido.h"

#include <chrono>

#include "service/src/mail/ColaCorreos.h"

namespace servicio {

namespace {

// How long a claimed message waits for its instance before another may send it.
constexpr std::int64_t kPlazoReclamo = 300;
// How often the queue is looked at for mail that other instances queued.
constexpr auto kPausa = std::chrono::seconds(1);

}  // namespace

CarteroDiferido::CarteroDiferido(Cuadrilla& cuadrilla, Cartero& destino, BaseDatos& base, const Reloj& reloj,
                                 const Bitacora& bitacora)
    : cuadrilla_(cuadrilla),
      destino_(destino),
      base_(base),
      reloj_(reloj),
      bitacora_(bitacora),
      hilo_([this] { Vigilar(); }) {}

CarteroDiferido::~CarteroDiferido() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        terminando_ = true;
    }
    cambio_.notify_all();
    hilo_.join();
    // The pool outlives this postman: no delivery of its may still be waiting there.
    Esperar();
}

std::optional<Cuadrilla::Plaza> CarteroDiferido::Reservar() const { return cuadrilla_.Reservar(); }

void CarteroDiferido::Enviar(Cuadrilla::Plaza plaza, const Correo& correo) const {
    base_.Escribir([&](Conexion& c) { ColaCorreos::Poner(c, correo); });
    std::move(plaza).Encargar(Cuadrilla::Tarea([this] { RepartirUno(); }));
}

void CarteroDiferido::Esperar() {
    // Only a pass begun after the pool has run what it held has seen every message queued
    // before this call; one that found none ends the wait.
    bool entregado = true;
    while (entregado) {
        cuadrilla_.Esperar();
        entregado = false;
        if (cuadrilla_.Encargar(Cuadrilla::Tarea([&] { entregado = RepartirUno(); }))) {
            cuadrilla_.Esperar();
        } else {
            entregado = true;
        }
    }
}

bool CarteroDiferido::RepartirUno() const {
    try {
        const std::int64_t ahora = reloj_.Ahora();
        const auto pendiente =
            base_.Escribir([&](Conexion& c) { return ColaCorreos::Reclamar(c, ahora, ahora + kPlazoReclamo); });
        if (!pendiente) return false;
        destino_.Enviar(pendiente->correo);
        base_.Escribir([&](Conexion& c) { ColaCorreos::Quitar(c, pendiente->id); });
        return true;
    } catch (const std::exception& e) {
        bitacora_.Escribir(std::string("No se pudo leer la cola de correo: ") + e.what());
        return false;
    }
}

void CarteroDiferido::Barrer() {
    if (barriendo_.exchange(true)) return;
    const bool encargado = cuadrilla_.Encargar(Cuadrilla::Tarea([this] {
        while (RepartirUno()) {
        }
        barriendo_ = false;
    }));
    if (!encargado) barriendo_ = false;
}

void CarteroDiferido::Vigilar() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    while (!cambio_.wait_for(bloqueo, kPausa, [this] { return terminando_; })) {
        bloqueo.unlock();
        Barrer();
        bloqueo.lock();
    }
}

}  // namespace servicio
