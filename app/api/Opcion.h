#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

// One choice of a country, department or municipality list. `id` is a JSON string and goes
// back to the service exactly as received.
struct Opcion {
    std::string id;
    std::string nombre;

    static auto Fields() {
        using engine::JsonField;
        return std::make_tuple(JsonField("id", &Opcion::id), JsonField("nombre", &Opcion::nombre));
    }
};
