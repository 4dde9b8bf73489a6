#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "app/api/RespuestaApi.h"

// The answer of GET "progreso": the Id of every character the user has scanned, and how many
// characters there are.
struct RespuestaProgreso : RespuestaApi {
    std::optional<std::vector<int>> personajes;
    int total = 0;

    static auto Fields() {
        using engine::JsonField;
        return std::tuple_cat(RespuestaApi::Fields(),
                              std::make_tuple(JsonField("personajes", &RespuestaProgreso::personajes),
                                              JsonField("total", &RespuestaProgreso::total)));
    }
};
