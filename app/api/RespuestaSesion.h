#pragma once

#include <string>
#include <tuple>

#include "app/api/RespuestaApi.h"

// The answer of "login" and "registro/verificar": the session to store.
struct RespuestaSesion : RespuestaApi {
    std::string token;
    int id_usuario = 0;  // read because the service sends it; never stored
    std::string nombre;
    int rol = 0;

    static auto Fields() {
        using engine::JsonField;
        return std::tuple_cat(RespuestaApi::Fields(),
                              std::make_tuple(JsonField("token", &RespuestaSesion::token),
                                              JsonField("id_usuario", &RespuestaSesion::id_usuario),
                                              JsonField("nombre", &RespuestaSesion::nombre),
                                              JsonField("rol", &RespuestaSesion::rol)));
    }
};
