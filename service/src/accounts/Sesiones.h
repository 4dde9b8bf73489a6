#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/storage/BaseDatos.h"
#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"
#include "service/src/accounts/Secretos.h"
#include "service/src/accounts/UsuarioSesion.h"

namespace servicio {

// Session tokens: 256 random bits handed to the client once and kept only as fingerprints,
// with an absolute expiry. Using a session also records the user's last access.
class Sesiones {
public:
    Sesiones(BaseDatos& base, const Secretos& secretos, const Reloj& reloj, const Limites& limites);

    // Inside a write transaction: opens a session and returns its token.
    std::string Abrir(Conexion& conexion, std::int64_t idUsuario) const;
    // The user of a live session, or nullopt for a malformed, unknown, ended or expired token.
    std::optional<UsuarioSesion> Validar(std::string_view token) const;
    void Cerrar(Conexion& conexion, const std::string& huella) const;
    // Ends every session of the user except the one with fingerprint `excepto` (when given).
    void CerrarTodas(Conexion& conexion, std::int64_t idUsuario, const std::string& excepto = {}) const;

private:
    BaseDatos& base_;
    const Secretos& secretos_;
    const Reloj& reloj_;
    const Limites& limites_;
};

}  // namespace servicio
