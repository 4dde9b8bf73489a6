#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

// One character of the catalogue as the service sends it. The members start with capitals
// on the wire, and a lower-case `nombre` or `id` must not fill them.
struct PersonajeApi {
    int Id = 0;
    std::string Nombre;
    std::string Historia;
    std::string Imagen;  // file name under ApiTelvarion::UrlImagenes()
    std::string Modelo_3d;
    std::string Tipo;  // "Mito" or "Leyenda"

    static auto Fields() {
        using engine::JsonField;
        return std::make_tuple(JsonField("Id", &PersonajeApi::Id), JsonField("Nombre", &PersonajeApi::Nombre),
                               JsonField("Historia", &PersonajeApi::Historia),
                               JsonField("Imagen", &PersonajeApi::Imagen),
                               JsonField("Modelo_3d", &PersonajeApi::Modelo_3d),
                               JsonField("Tipo", &PersonajeApi::Tipo));
    }
};
