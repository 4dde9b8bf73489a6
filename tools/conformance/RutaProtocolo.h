#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Who may call a route: anyone, a signed-in user (the screens apply SesionVencida or the
// catalogue needs the token), or an administrator (role 2).
enum class Acceso { Libre, Sesion, Administrador };

// One route of the protocol as the app sends it.
struct RutaProtocolo {
    using Revisor = std::vector<std::string> (*)(const nlohmann::json&, std::span<const std::string_view>);

    std::string clave;   // "POST login", "POST admin/personajes/{id} (PUT)": how the report names it
    std::string metodo;  // "GET" or "POST"
    std::vector<std::string> campos;  // the form's fields, in the order the screens add them
    Acceso acceso = Acceso::Libre;
    Revisor revisar = nullptr;  // checks members with the record the app reads the answer into
};
