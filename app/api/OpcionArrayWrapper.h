/*
 * Carries the list of choices beside the common answer fields, as an optional so that an absent
 * list differs from an empty one.
 */
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "app/api/Opcion.h"
#include "app/api/RespuestaApi.h"

// The answer of "paises", "departamentos" and "municipios".
struct OpcionArrayWrapper : RespuestaApi {
    std::optional<std::vector<Opcion>> opciones;

    static auto Fields() {
        return std::tuple_cat(RespuestaApi::Fields(),
                              std::make_tuple(engine::JsonField("opciones", &OpcionArrayWrapper::opciones)));
    }
};
