#pragma once

#include <string>

namespace servicio {

// Where the service sends mail over SMTP, and the account it signs in with.
struct AjustesSmtp {
    std::string url;  // smtp://host:587 (STARTTLS) or smtps://host:465
    std::string usuario;
    std::string contrasena;
    // Codes travel in these messages: without TLS to the server they cross the network in
    // clear, so plain SMTP is only for a relay on the same machine, and only when asked for.
    bool inseguro = false;
};

}  // namespace servicio
