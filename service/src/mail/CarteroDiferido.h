#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "service/src/common/Bitacora.h"
#include "service/src/common/Cuadrilla.h"
#include "service/src/common/Reloj.h"
#include "service/src/mail/Cartero.h"
#include "service/src/storage/BaseDatos.h"

namespace servicio {

// Mail that no answer waits for (recovery codes, notices of changes). The queue lives in the
// store, so a message queued by an instance that stops or dies is delivered by the next one
// that looks; the deliveries run on the mail pool, whose queue is bounded: a request reserves
// its message's place before doing the work the message tells of, so a full queue refuses the
// request instead of losing the notice. Once a second the store's queue is looked at for mail
// that no delivery of this instance is on its way to. Failures are logged by the postman
// underneath.
class CarteroDiferido {
public:
    CarteroDiferido(Cuadrilla& cuadrilla, Cartero& destino, BaseDatos& base, const Reloj& reloj,
                    const Bitacora& bitacora);
    // Delivers what is still queued (while the store answers), then stops.
    ~CarteroDiferido();
    CarteroDiferido(const CarteroDiferido&) = delete;
    CarteroDiferido& operator=(const CarteroDiferido&) = delete;

    // A place for one message, or nullopt when the queue is full.
    std::optional<Cuadrilla::Plaza> Reservar() const;
    // Queues the message in the store and its delivery in the reserved place.
    void Enviar(Cuadrilla::Plaza plaza, const Correo& correo) const;
    // Returns once every message queued so far has been handed over (tests read the outbox).
    void Esperar();

private:
    // Hands over one queued message; false when there was none or the store did not answer.
    bool RepartirUno() const;
    void Vigilar();
    // Queues one pass over the store's queue, unless one is already waiting or running.
    void Barrer();

    Cuadrilla& cuadrilla_;
    Cartero& destino_;
    BaseDatos& base_;
    const Reloj& reloj_;
    const Bitacora& bitacora_;
    std::atomic<bool> barriendo_ = false;
    std::mutex mutex_;
    std::condition_variable cambio_;
    bool terminando_ = false;
    std::thread hilo_;
};

}  // namespace servicio
