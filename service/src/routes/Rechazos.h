#pragma once

#include <optional>
#include <string>

#include "service/src/accounts/Codigos.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

// Refusals that several route groups give with the same words.
class Rechazos {
public:
    // Nothing when the address is acceptable; otherwise why not (always naming "correo").
    static std::optional<Respuesta> Correo(const std::string& email);
    static Respuesta ReglaContrasena();
    static Respuesta CorreoNoEnviado();
    static Respuesta Codigo(const Comprobacion& comprobacion);
    // Nothing when an address and a well-formed six-digit code came; otherwise what is missing.
    static std::optional<Respuesta> CorreoYCodigo(const std::optional<std::string>& email,
                                                  const std::optional<std::string>& codigo);
};

}  // namespace servicio
