#pragma once

#include <optional>
#include <string>

#include "service/src/http/Peticion.h"
#include "service/src/http/Respuesta.h"
#include "service/src/routes/Contexto.h"

namespace servicio {

// The request budgets each kind of route draws from, and the answer once one is spent:
// nothing while there is room.
class Cupos {
public:
    static std::optional<Respuesta> Login(const Contexto& contexto, const Peticion& peticion);
    static std::optional<Respuesta> Registro(const Contexto& contexto, const Peticion& peticion,
                                             const std::string& email);
    // A code or a recovery message mailed to `email`.
    static std::optional<Respuesta> Envio(const Contexto& contexto, const Peticion& peticion,
                                          const std::string& email);
    // A recovery code checked or a recovery permit spent.
    static std::optional<Respuesta> Recuperacion(const Contexto& contexto, const Peticion& peticion);
};

}  // namespace servicio
