#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "service/src/mail/Cartero.h"

namespace servicio {

// Hands messages to another postman on a thread of its own, so a request does not wait for
// the mail: used where the answer must not depend on (nor take the time of) a delivery.
// Failures are logged by the postman underneath.
class CarteroDiferido final : public Cartero {
public:
    explicit CarteroDiferido(Cartero& destino);
    // Delivers what is still queued, then stops.
    ~CarteroDiferido() override;
    CarteroDiferido(const CarteroDiferido&) = delete;
    CarteroDiferido& operator=(const CarteroDiferido&) = delete;

    // Queues the message; true means queued, not delivered.
    bool Enviar(const Correo& correo) override;
    // Returns once every message queued so far has been handed over (tests read the outbox).
    void Esperar();

private:
    void Repartir();

    Cartero& destino_;
    std::mutex mutex_;
    std::condition_variable cambio_;
    std::deque<Correo> cola_;
    bool repartiendo_ = false;
    bool terminando_ = false;
    std::thread hilo_;
};

}  // namespace servicio
