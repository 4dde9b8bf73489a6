#pragma once

#include "service/src/http/Enrutador.h"
#include "service/src/park/Lugares.h"
#include "service/src/routes/Contexto.h"

namespace servicio {

// The cascading place lists of the registration form. Ids travel as JSON strings.
class RutasLugares {
public:
    explicit RutasLugares(const Contexto& contexto);

    void Registrar(Enrutador& enrutador);

private:
    struct Nivel {
        Lugares::Nivel nivel;
        const char* parametro;     // query field naming the parent
        const char* faltaPadre;    // message for a missing or malformed parent
        const char* padreInexistente;
        const char* listo;
    };

    Respuesta Paises(const Peticion& peticion) const;
    Respuesta Hijos(const Peticion& peticion, const Nivel& nivel) const;

    const Contexto& contexto_;
};

}  // namespace servicio
