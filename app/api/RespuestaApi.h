#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

// The base of every answer of the service: one flat JSON object with at least `status` and
// `message`. Derived answers add their own members to the same object.
struct RespuestaApi {
    std::string status;
    std::string message;
    int segundos = 0;
    int intentos_restantes = 0;
    std::string email;

    // Success is exactly "OK": "ok" or "Ok" from a misbehaving peer is a failure.
    bool Ok() const { return status == "OK"; }

    static auto Fields() {
        using engine::JsonField;
        return std::make_tuple(JsonField("status", &RespuestaApi::status),
                               JsonField("message", &RespuestaApi::message),
                               JsonField("segundos", &RespuestaApi::segundos),
                               JsonField("intentos_restantes", &RespuestaApi::intentos_restantes),
                               JsonField("email", &RespuestaApi::email));
    }
};
