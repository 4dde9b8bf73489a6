#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "app/api/RespuestaApi.h"

// The answer of "personajes". An absent list is a failure even with "OK"; an empty one is an
// empty catalogue.
struct RespuestaPersonajes : RespuestaApi {
    std::optional<std::vector<PersonajeApi>> personajes;

    static auto Fields() {
        return std::tuple_cat(RespuestaApi::Fields(),
                              std::make_tuple(engine::JsonField("personajes", &RespuestaPersonajes::personajes)));
    }
};
