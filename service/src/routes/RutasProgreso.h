#pragma once

#include "service/src/routes/Contexto.h"
#include "service/src/http/Enrutador.h"

namespace servicio {

// The characters a visitor has scanned in the park.
class RutasProgreso {
public:
    explicit RutasProgreso(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    Respuesta Consultar(const Peticion& peticion) const;
    Respuesta Anotar(const Peticion& peticion) const;

    const Contexto& contexto_;
};

}  // namespace servicio
