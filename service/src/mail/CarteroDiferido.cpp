#include "service/src/mail/CarteroDiferido.h"

#include <utility>

namespace servicio {

CarteroDiferido::CarteroDiferido(Cuadrilla& cuadrilla, Cartero& destino) : cuadrilla_(cuadrilla), destino_(destino) {}

std::optional<Cuadrilla::Plaza> CarteroDiferido::Reservar() const { return cuadrilla_.Reservar(); }

void CarteroDiferido::Enviar(Cuadrilla::Plaza plaza, Correo correo) const {
    std::move(plaza).Encargar(
        Cuadrilla::Tarea([&destino = destino_, correo = std::move(correo)] { destino.Enviar(correo); }));
}

}  // namespace servicio
