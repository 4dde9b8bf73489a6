#pragma once

#include <optional>

#include "service/src/common/Cuadrilla.h"
#include "service/src/mail/Cartero.h"

namespace servicio {

// Mail that no answer waits for (recovery codes, notices of changes), delivered by the mail
// pool. Its queue is bounded: a request reserves its message's place before doing the work
// the message tells of, so a full queue refuses the request instead of losing the notice.
// Failures are logged by the postman underneath.
class CarteroDiferido {
public:
    CarteroDiferido(Cuadrilla& cuadrilla, Cartero& destino);

    // A place for one message, or nullopt when the queue is full.
    std::optional<Cuadrilla::Plaza> Reservar() const;
    void Enviar(Cuadrilla::Plaza plaza, Correo correo) const;

private:
    Cuadrilla& cuadrilla_;
    Cartero& destino_;
};

}  // namespace servicio
