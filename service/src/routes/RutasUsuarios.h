#pragma once

#include "service/src/routes/Contexto.h"
#include "service/src/http/Enrutador.h"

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
