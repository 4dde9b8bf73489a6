#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "service/src/common/Bitacora.h"
#include "service/src/common/Reloj.h"
#include "service/src/mail/Cartero.h"
#include "service/src/storage/BaseDatos.h"

namespace servicio {

// Hands messages to another postman on a thread of its own, so a request does not wait for
// the mail: used where the answer must not depend on (nor take the time of) a delivery. The
// queue lives in the store, so a message queued by an instance that stops or dies is
// delivered by the next one that looks. Failures are logged by the postman underneath.
class CarteroDiferido final : public Cartero {
public:
    CarteroDiferido(Cartero& destino, BaseDatos& base, const Reloj& reloj, const Bitacora& bitacora);
    // Delivers what is still queued (while the store answers), then stops.
    ~CarteroDiferido() override;
    CarteroDiferido(const CarteroDiferido&) = delete;
    CarteroDiferido& operator=(const CarteroDiferido&) = delete;

    // Queues the message in the store; true means queued, not delivered.
    bool Enviar(const Correo& correo) override;
    // Returns once every message queued so far has been handed over (tests read the outbox).
    void Esperar();

private:
    void Repartir();
    // Hands over one queued message; false when there was none.
    bool RepartirUno();

    Cartero& destino_;
    BaseDatos& base_;
    const Reloj& reloj_;
    const Bitacora& bitacora_;
    std::mutex mutex_;
    std::condition_variable cambio_;
    bool avisado_ = false;
    bool terminando_ = false;
    std::uint64_t vueltas_ = 0;      // passes over the queue begun
    std::uint64_t ultimaVacia_ = 0;  // the latest pass that found it empty
    std::thread hilo_;
};

}  // namespace servicio
