#pragma once

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "service/src/http/Peticion.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

// Who may call a route.
enum class Acceso {
    Libre,          // anyone
    Sesion,         // a valid session token
    Administrador,  // a valid session token of a role-2 account
};

// Finds the handler of a request by method and route and enforces the route's access rule
// before the handler runs, so no handler can forget to check a session or a role.
class Enrutador {
public:
    using Manejador = std::function<Respuesta(const Peticion&)>;
    using Autenticador = std::function<std::optional<UsuarioSesion>(std::string_view token)>;

    explicit Enrutador(Autenticador autenticador);

    // `patron` is a regular expression over the whole route (e.g. "admin/personajes/(-?\\d+)");
    // its groups reach the handler as `capturas`.
    void Agregar(std::string metodo, const std::string& patron, Acceso acceso, Manejador manejador);

    Respuesta Atender(Peticion& peticion) const;

private:
    struct Ruta {
        std::string metodo;
        std::regex patron;
        Acceso acceso;
        Manejador manejador;
    };

    Autenticador autenticador_;
    std::vector<Ruta> rutas_;
};

}  // namespace servicio
