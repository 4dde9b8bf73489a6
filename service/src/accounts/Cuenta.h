#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// One row of the accounts table.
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
    std::int64_t ultimoAcceso = 0;  // 0: never signed in

    // A registration nobody has verified yet (as opposed to an account whose new address waits
    // for its code): only such a row may be taken over by a new registration of its address.
    bool RegistroPendiente() const { return !verificado && emailAnterior.empty(); }
    // The previous address is still the account's way back at `ahora`.
    bool ConservaAnterior(std::int64_t ahora, std::int64_t vuelta) const {
        return !emailAnterior.empty() && cambioCorreo > ahora - vuelta;
    }
};

}  // namespace servicio
