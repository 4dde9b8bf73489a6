#pragma once

#include <cstdint>
#include <string>

#include "service/src/mail/Correo.h"

namespace servicio {

// Writes a message as RFC 5322 text: From, To, Subject (RFC 2047 encoded), Date, Message-ID
// and a UTF-8 plain-text body, with CRLF line ends.
class MensajeRfc5322 {
public:
    static std::string Componer(const Correo& correo, const std::string& remitente, std::int64_t fecha);
    // The bare address inside a "Name <address>" form, or the text itself.
    static std::string Direccion(const std::string& remitente);
};

}  // namespace servicio
