#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/src/http/Formulario.h"
#include "service/src/accounts/UsuarioSesion.h"

namespace servicio {

// One request under "/api/", already decoded: the method after any `_method` override, the
// route without the prefix, its form and query, and the user when the route needs one.
struct Peticion {
    std::string metodo;
    std::string ruta;
    Formulario formulario;
    Formulario consulta;
    std::string token;  // the bearer token as sent, "" when none
    std::string cliente;  // the client's address, the key of its rate limits
    std::vector<std::string> capturas;
    std::optional<UsuarioSesion> usuario;

    // The form field as sent, or nullopt when absent.
    std::optional<std::string> Campo(std::string_view nombre) const;
    // The form field with white space trimmed at both ends.
    std::optional<std::string> CampoRecortado(std::string_view nombre) const;
    // An e-mail field trimmed and lower-cased, the form under which addresses are stored.
    std::optional<std::string> CampoCorreo(std::string_view nombre) const;
};

}  // namespace servicio
