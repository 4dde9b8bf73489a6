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

CarteroDiferido::CarteroDiferido(Cartero& destino, BaseDatos& base, const Reloj& reloj, const Bitacora& bitacora)
    : destino_(destino), base_(base), reloj_(reloj), bitacora_(bitacora), hilo_([this] { Repartir(); }) {}

CarteroDiferido::~CarteroDiferido() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        terminando_ = true;
    }
    cambio_.notify_all();
    hilo_.join();
}

bool CarteroDiferido::Enviar(const Correo& correo) {
    base_.Escribir([&](Conexion& c) { ColaCorreos::Poner(c, correo); });
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        avisado_ = true;
    }
    cambio_.notify_all();
    return true;
}

void CarteroDiferido::Esperar() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    // Only a pass begun after this call has seen every message queued before it.
    const std::uint64_t desde = vueltas_;
    avisado_ = true;
    cambio_.notify_all();
    cambio_.wait(bloqueo, [&] { return ultimaVacia_ > desde || terminando_; });
}

bool CarteroDiferido::RepartirUno() {
    const std::int64_t ahora = reloj_.Ahora();
    const auto pendiente =
        base_.Escribir([&](Conexion& c) { return ColaCorreos::Reclamar(c, ahora, ahora + kPlazoReclamo); });
    if (!pendiente) return false;
    destino_.Enviar(pendiente->correo);
    base_.Escribir([&](Conexion& c) { ColaCorreos::Quitar(c, pendiente->id); });
    return true;
}

void CarteroDiferido::Repartir() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    while (true) {
        const std::uint64_t vuelta = ++vueltas_;
        bloqueo.unlock();
        bool entregado = false;
        try {
            entregado = RepartirUno();
        } catch (const std::exception& e) {
            bitacora_.Escribir(std::string("No se pudo leer la cola de correo: ") + e.what());
        }
        bloqueo.lock();
        if (entregado) continue;
        ultimaVacia_ = vuelta;
        cambio_.notify_all();
        if (terminando_) return;
        cambio_.wait_for(bloqueo, kPausa, [this] { return terminando_ || avisado_; });
        avisado_ = false;
    }
}

}  // namespace servicio
