#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/src/storage/Conexion.h"

namespace servicio {

// One account row as the account routes need it.
struct Cuenta {
    std::int64_t id = 0;
    std::string nombre;
    std::string email;
    std::string hash;
    int rol = 1;
    bool verificado = false;
    // The address before the last e-mail change, "" when there was none.
    std::string emailAnterior;
    std::int64_t cambioCorreo = 0;

    // A registration nobody has verified yet (as opposed to an account whose new address waits
    // for its code): only such a row may be taken over by a new registration of its address.
    bool RegistroPendiente() const { return !verificado && emailAnterior.empty(); }
    // The previous address is still the account's way back at `ahora`.
    bool ConservaAnterior(std::int64_t ahora, std::int64_t vuelta) const {
        return !emailAnterior.empty() && cambioCorreo > ahora - vuelta;
    }

    static std::optional<Cuenta> PorCorreo(Conexion& conexion, const std::string& email);
    static std::optional<Cuenta> PorId(Conexion& conexion, std::int64_t id);
    // The account that changed away from `email` after `desde`, whose way back it still is.
    static std::optional<Cuenta> PorCorreoAnterior(Conexion& conexion, const std::string& email, std::int64_t desde);
    // The account `email` leads to in recovery: its current holder, or the account that left it
    // within the way-back window.
    static std::optional<Cuenta> ParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde);
    // Undoes the account's e-mail change: it holds its previous address again, verified.
    static void VolverAlAnterior(Conexion& conexion, std::int64_t id);
};

}  // namespace servicio
