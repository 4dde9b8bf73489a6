#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "service/src/storage/BaseDatos.h"
#include "service/src/Configuracion.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/common/Reloj.h"

namespace servicio {

// Brings a store up to date: on the first start the demo places,
// characters and pictures; and the first administrator whenever there is none.
class PrimerArranque {
public:
    // Returns the administrator's password when it was generated here, so it can be shown once.
    static std::optional<std::string> Preparar(BaseDatos& base, const Contrasenas& contrasenas, const Reloj& reloj,
                                               const Configuracion& configuracion,
                                               const std::filesystem::path& carpetaImagenes);

private:
    static void Sembrar(BaseDatos& base, const std::filesystem::path& carpetaImagenes);
    static std::string ContrasenaAleatoria();
};

}  // namespace servicio
