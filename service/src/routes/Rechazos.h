#pragma once

#include <cstdint>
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
    // The rule of the registration form (Unicode letter cases) and the one of the profile form
    // (ASCII classes, in which accented letters count as the symbol).
    static Respuesta ReglaContrasena();
    static Respuesta ReglaContrasenaPerfil();
    static Respuesta CorreoNoEnviado();
    static Respuesta Codigo(const Comprobacion& comprobacion);
    // Recovery answers every failed check alike, so it never tells a known address from an
    // unknown one.
    static Respuesta CodigoRecuperacion();
    // Nothing when `espera` is 0; otherwise the answer to a client over one of its budgets.
    static std::optional<Respuesta> Tasa(std::int64_t espera);
    // "3 minutos", "2 horas": a wait as the messages say it, rounded up.
    static std::string Duracion(std::int64_t segundos);
    // Nothing when an address and a well-formed six-digit code came; otherwise what is missing.
    static std::optional<Respuesta> CorreoYCodigo(const std::optional<std::string>& email,
                                                  const std::optional<std::string>& codigo);
};

}  // namespace servicio
