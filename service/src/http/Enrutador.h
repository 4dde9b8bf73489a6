#pragma once

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "service/src/http/Avance.h"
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
    using Manejador = std::function<Avance(const Peticion&)>;
    using Autenticador = std::function<std::optional<UsuarioSesion>(std::string_view token)>;

    explicit Enrutador(Autenticador autenticador);

    // `patron` is a regular expression over the whole route (e.g. "admin/personajes/(-?\\d+)");
    // its groups reach the handler as `capturas`. The handler runs on `carril`'s pool.
    void Agregar(std::string metodo, const std::string& patron, Acceso acceso, Manejador manejador,
                 Carril carril = Carril::Conexion);

    // The access rule is checked here, on the caller's thread; `peticion` must outlive the
    // steps handed back.
    Avance Atender(Peticion& peticion) const;

private:
    struct Ruta {
        std::string metodo;
        std::regex patron;
        Acceso acceso;
        Manejador manejador;
        Carril carril;
    };

    Autenticador autenticador_;
    std::vector<Ruta> rutas_;
};

}  // namespace servicio
