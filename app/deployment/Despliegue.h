#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

// What differs from one park to another and is filled in by whoever deploys the app
// (assets/deployment/despliegue.json): the service's origin and the names the terms text
// cites. Read once at start.
struct Despliegue {
    std::string servidor;
    std::string parque;
    std::string region;
    std::string institucion;
    std::string responsable1;
    std::string responsable2;
    std::string sitioWeb;

    static auto Fields() {
        using engine::JsonField;
        return std::make_tuple(JsonField("servidor", &Despliegue::servidor), JsonField("parque", &Despliegue::parque),
                               JsonField("region", &Despliegue::region),
                               JsonField("institucion", &Despliegue::institucion),
                               JsonField("responsable_1", &Despliegue::responsable1),
                               JsonField("responsable_2", &Despliegue::responsable2),
                               JsonField("sitio_web", &Despliegue::sitioWeb));
    }

    // Reads the file at `ruta` into Actual(); false (an error in the log) when it cannot be
    // read. A value still holding its "[[...]]" placeholder is kept, so the gap shows in the
    // text, and named in a warning.
    static bool Cargar(const std::string& ruta);
    // Empty values (and a warning, once) until a file has been read.
    static const Despliegue& Actual();
};
