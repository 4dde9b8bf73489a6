#pragma once

#include "service/src/Contexto.h"
#include "service/src/Enrutador.h"

namespace servicio {

// The administrators' list of visitors with their last access.
class RutasUsuarios {
public:
    explicit RutasUsuarios(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    Respuesta Listar(const Peticion& peticion) const;

    const Contexto& contexto_;
};

}  // namespace servicio
