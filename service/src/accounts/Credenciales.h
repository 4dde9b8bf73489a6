#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/accounts/Cuenta.h"
#include "service/src/routes/Contexto.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

enum class EstadoCredenciales { Correcta, Incorrecta, Bloqueada, EnEspera };

struct ResultadoCredenciales {
    EstadoCredenciales estado;
    int restantes = 0;
    std::int64_t segundos = 0;
    std::optional<Cuenta> cuenta{};  // as read with the try's booking
};

// Every password check of the service (login and the profile's current-password checks) goes
// through here: one limited budget of tries per address and client, one per address over every
// client, and the same work whether or not the address has an account. Clients count by their
// group (GrupoCliente).
class Credenciales {
public:
    explicit Credenciales(const Contexto& contexto);

    // Tries are counted for `cliente`, the client address. `buscar` reads the account whose
    // password is checked (nullopt when no account has `email`) in the transaction that books the
    // try; `alAcertar` writes what a right password opens in the one that forgets the client's
    // failures. So a check writes twice, around the slow hash. Both may run more than once.
    ResultadoCredenciales Comprobar(const std::string& email, const std::string& cliente, std::string_view contrasena,
                                    const std::function<std::optional<Cuenta>(Conexion&)>& buscar,
                                    const std::function<void(Conexion&, const Cuenta&)>& alAcertar) const;

    static Respuesta Bloqueo(std::int64_t segundos);
    // A try that was not judged: the address's budget gives this client a turn in `segundos`.
    static Respuesta Espera(std::int64_t segundos);

private:
    const Contexto& contexto_;
};

}  // namespace servicio
