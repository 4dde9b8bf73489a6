#pragma once

#include <string>

namespace servicio {

// Where the service sends mail over SMTP, and the account it signs in with.
struct AjustesSmtp {
    std::string url;  // smtp://host:587 (STARTTLS when offered) or smtps://host:465
    std::string usuario;
    std::string contrasena;
};

}  // namespace servicio
