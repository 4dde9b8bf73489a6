#pragma once

#include <string>

#include "service/src/mail/AjustesSmtp.h"
#include "service/src/common/Bitacora.h"
#include "service/src/mail/Cartero.h"
#include "service/src/common/Reloj.h"

namespace servicio {

// Hands each message to an SMTP server through libcurl, while the request waits, so the
// answer can say whether the code left. TLS to the server is required unless the operator
// allowed plain SMTP, and credentials are never sent over an unencrypted link.
class CarteroSmtp final : public Cartero {
public:
    CarteroSmtp(AjustesSmtp ajustes, std::string remitente, const Reloj& reloj, const Bitacora& bitacora);

    bool Enviar(const Correo& correo) override;

private:
    AjustesSmtp ajustes_;
    std::string remitente_;  // "Telvarion <no-responder@example.org>"
    const Reloj& reloj_;
    const Bitacora& bitacora_;
};

}  // namespace servicio
