#pragma once

#include "service/src/mail/Correo.h"

namespace servicio {

// Delivers the service's messages (verification and recovery codes).
class Cartero {
public:
    virtual ~Cartero() = default;
    // True when the message was handed over; false when it could not be (already logged).
    virtual bool Enviar(const Correo& correo) = 0;
};

}  // namespace servicio
