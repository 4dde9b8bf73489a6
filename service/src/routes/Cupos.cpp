/*
 * Maps a request to one or two keyed budgets, asks the shared rate limiter to admit them together
 * and passes the wait it returns to Rechazos::Tasa, which words the refusal.
 */
#include "service/src/routes/Cupos.h"

#include "service/src/accounts/GrupoCliente.h"
#include "service/src/routes/Rechazos.h"

namespace servicio {

std::optional<Respuesta> Cupos::Login(const Contexto& c, const Peticion& p) {
    return Rechazos::Tasa(c.tasa.Admitir({{"login:" + GrupoCliente::De(p.cliente), c.limites.loginPorCliente}}));
}

// The "envio:" key with the address is the one Envio also uses, so registrations and resends to
// one address draw on a single budget, whichever client asks.
std::optional<Respuesta> Cupos::Registro(const Contexto& c, const Peticion& p, const std::string& email) {
    const std::string cliente = GrupoCliente::De(p.cliente);
    return Rechazos::Tasa(c.tasa.Admitir(
        {{"registro:" + cliente, c.limites.registroPorCliente}, {"envio:" + email, c.limites.envioPorCuenta}}));
}

std::optional<Respuesta> Cupos::Envio(const Contexto& c, const Peticion& p, const std::string& email) {
    const std::string cliente = GrupoCliente::De(p.cliente);
    return Rechazos::Tasa(c.tasa.Admitir(
        {{"envio:" + cliente, c.limites.envioPorCliente}, {"envio:" + email, c.limites.envioPorCuenta}}));
}

std::optional<Respuesta> Cupos::Recuperacion(const Contexto& c, const Peticion& p) {
    const std::string cliente = GrupoCliente::De(p.cliente);
    return Rechazos::Tasa(c.tasa.Admitir({{"recuperacion:" + cliente, c.limites.recuperacionPorCliente}}));
}

}  // namespace servicio
