#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/accounts/Cuenta.h"
#include "service/src/accounts/DatosRegistro.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// The accounts table: every read and write of it. Each call runs inside the caller's transaction.
class Usuarios {
public:
    static constexpr int kRolVisitante = 1;
    static constexpr int kRolAdministrador = 2;

    // Inside a write transaction, each held to its end: an address against every other claim
    // of it (a registration, a change of address to it, its try budget), and an account
    // against every other change of its codes, permit and address. Addresses first, then the
    // account, so two transactions never wait for each other in a circle.
    static void TomarCorreo(Conexion& conexion, const std::string& email);
    static void TomarCuenta(Conexion& conexion, std::int64_t id);
    // The address and the account on it, held; the account as it is once held.
    static std::optional<Cuenta> TomarPorCorreo(Conexion& conexion, const std::string& email);
    // The address and the account ParaRecuperar finds for it, held.
    static std::optional<Cuenta> TomarParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde);

    static std::optional<Cuenta> PorCorreo(Conexion& conexion, const std::string& email);
    static std::optional<Cuenta> PorId(Conexion& conexion, std::int64_t id);
    // The account that changed away from `email` after `desde`, whose way back it still is.
    static std::optional<Cuenta> PorCorreoAnterior(Conexion& conexion, const std::string& email, std::int64_t desde);
    // The account `email` leads to in recovery: its current holder, or the account that left it
    // within the way-back window.
    static std::optional<Cuenta> ParaRecuperar(Conexion& conexion, const std::string& email, std::int64_t desde);
    // Visitors who have signed in at least once, the most recent first: `porFila(nombre,
    // ultimoAcceso)` for each, in one query, the name valid only during the call.
    template <class F>
    static void ParaCadaVisitante(Conexion& conexion, F&& porFila) {
        auto fila = conexion.Preparar(
            "SELECT nombre, ultimo_acceso FROM usuarios WHERE rol <> ? AND ultimo_acceso IS NOT NULL "
            "ORDER BY ultimo_acceso DESC, id");
        fila.Con(kRolAdministrador);
        while (fila.Fila()) porFila(fila.Vista(0), fila.Entero(1));
    }
    static bool HayAdministrador(Conexion& conexion);

    // A new account, unverified, for a registration; returns its id.
    static std::int64_t Registrar(Conexion& conexion, const DatosRegistro& datos, std::int64_t ahora);
    // A registration nobody verified takes the data that the verified code was mailed for.
    static void ReemplazarPendiente(Conexion& conexion, std::int64_t id, const DatosRegistro& datos);
    // Deletes the registrations nobody verified that were made at or before `hasta` (an account
    // whose changed address waits for its code is not one of them), each held (TomarCuenta).
    static void PurgarPendientes(Conexion& conexion, std::int64_t hasta);
    static void CrearAdministrador(Conexion& conexion, const std::string& email, const std::string& hash,
                                   std::int64_t ahora);
    static void MarcarVerificado(Conexion& conexion, std::int64_t id);
    static void CambiarNombre(Conexion& conexion, std::int64_t id, const std::string& nombre);
    static void CambiarHash(Conexion& conexion, std::int64_t id, const std::string& hash);
    // Moves the account to `nuevo`, unverified, keeping `anterior` as its way back from `ahora`.
    static void CambiarCorreo(Conexion& conexion, std::int64_t id, const std::string& nuevo,
                              const std::string& anterior, std::int64_t ahora);
    // Undoes the account's e-mail change: it holds its previous address again, verified.
    static void VolverAlAnterior(Conexion& conexion, std::int64_t id);
    static void AnotarAcceso(Conexion& conexion, std::int64_t id, std::int64_t ahora);
};

}  // namespace servicio
