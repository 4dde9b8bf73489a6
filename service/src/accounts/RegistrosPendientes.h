#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/accounts/DatosRegistro.h"
#include "service/src/accounts/Limites.h"
#include "service/src/accounts/Secretos.h"
#include "service/src/common/Reloj.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// Later registrations of an address that still waits for its first one's code. Each keeps its
// own data with its own code, so a code activates exactly the data it was mailed for: whoever
// registers the address again cannot change what the first registration's code activates.
class RegistrosPendientes {
public:
    RegistrosPendientes(const Secretos& secretos, const Reloj& reloj, const Limites& limites);

    // Inside a write transaction: keeps `datos` for the pending account `idUsuario` and returns
    // the code that alone activates them.
    std::string Agregar(Conexion& conexion, std::int64_t idUsuario, const DatosRegistro& datos) const;
    // Inside a write transaction: the data a live code of the account was mailed for. A code that
    // matches none counts as a wrong try against every one of them.
    std::optional<DatosRegistro> Canjear(Conexion& conexion, std::int64_t idUsuario, std::string_view codigo) const;
    // Inside a write transaction: the account was verified, or is gone.
    static void Olvidar(Conexion& conexion, std::int64_t idUsuario);

private:
    std::string Huella(std::int64_t idUsuario, std::string_view codigo) const;

    const Secretos& secretos_;
    const Reloj& reloj_;
    const Limites& limites_;
};

}  // namespace servicio
