#pragma once

#include <string>
#include <tuple>

#include "app/api/RespuestaApi.h"

// The answer of "recuperar/validar": the permission that authorises "recuperar/cambiar".
struct RespuestaPermiso : RespuestaApi {
    std::string permiso;

    static auto Fields() {
        return std::tuple_cat(RespuestaApi::Fields(),
                              std::make_tuple(engine::JsonField("permiso", &RespuestaPermiso::permiso)));
    }
};
