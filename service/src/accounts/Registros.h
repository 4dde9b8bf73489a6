#pragma once

#include <optional>
#include <string>

#include "service/src/accounts/DecisionRegistro.h"
#include "service/src/accounts/RegistrosPendientes.h"
#include "service/src/accounts/SolicitudRegistro.h"
#include "service/src/routes/Contexto.h"

namespace servicio {

// Decides what a registration does to the accounts: a new account with its code, a registration
// kept beside a pending one with a code of its own, or a refusal. The rules that bind an address
// to a registration live here, inside one write transaction, so two registrations of one address
// never both make an account.
class Registros {
public:
    explicit Registros(const Contexto& contexto);

    DecisionRegistro Decidir(const SolicitudRegistro& solicitud) const;

private:
    // `hash` is nullopt when the first look found the address verified (no hash was spent).
    DecisionRegistro DecidirEn(Conexion& conexion, const SolicitudRegistro& solicitud,
                               const std::optional<std::string>& hash) const;

    const Contexto& contexto_;
    RegistrosPendientes pendientes_;
};

}  // namespace servicio
