#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/routes/Contexto.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

enum class EstadoCredenciales { Correcta, Incorrecta, Bloqueada, EnEspera };

struct ResultadoCredenciales {
    EstadoCredenciales estado;
    int restantes = 0;
    std::int64_t segundos = 0;
};

// Every password check of the service (login and the profile's current-password checks) goes
// through here: one limited budget of tries per address and client, one per address over every
// client, and the same work whether or not the address has an account. Clients count by their
// group (GrupoCliente).
class Credenciales {
public:
    explicit Credenciales(const Contexto& contexto);

    // `hash` is the account's password hash, or nullopt when no account has `email`; tries are
    // counted for `cliente`, the client address.
    ResultadoCredenciales Comprobar(const std::string& email, const std::string& cliente,
                                    const std::optional<std::string>& hash, std::string_view contrasena) const;

    static Respuesta Bloqueo(std::int64_t segundos);
    // A try that was not judged: the address's budget gives this client a turn in `segundos`.
    static Respuesta Espera(std::int64_t segundos);

private:
    const Contexto& contexto_;
};

}  // namespace servicio
