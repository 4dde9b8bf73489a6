/*
 * Queues messages for one worker thread, which passes them to destino_ in arrival order. mutex_
 * guards the queue and both flags, and cambio_ serves the worker and Esperar alike, hence
 * notify_all.
 */
#include "service/src/mail/CarteroDiferido.h"

namespace servicio {

// The thread starts here and uses the other members at once, so hilo_ must stay the last one
// declared.
CarteroDiferido::CarteroDiferido(Cartero& destino) : destino_(destino), hilo_([this] { Repartir(); }) {}

CarteroDiferido::~CarteroDiferido() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        terminando_ = true;
    }
    cambio_.notify_all();
    hilo_.join();
}

bool CarteroDiferido::Enviar(const Correo& correo) {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        cola_.push_back(correo);
    }
    cambio_.notify_all();
    return true;
}

void CarteroDiferido::Esperar() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    cambio_.wait(bloqueo, [this] { return cola_.empty() && !repartiendo_; });
}

void CarteroDiferido::Repartir() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    while (true) {
        cambio_.wait(bloqueo, [this] { return terminando_ || !cola_.empty(); });
        // Reached with an empty queue only when terminando_ is set, so pending messages go out
        // first.
        if (cola_.empty()) return;
        Correo correo = std::move(cola_.front());
        cola_.pop_front();
        // Set under the same lock as the pop, so Esperar cannot mistake a message in delivery for
        // an idle queue.
        repartiendo_ = true;
        // Enviar can keep queueing during a slow delivery.
        bloqueo.unlock();
        destino_.Enviar(correo);
        bloqueo.lock();
        repartiendo_ = false;
        cambio_.notify_all();
    }
}

}  // namespace servicio
