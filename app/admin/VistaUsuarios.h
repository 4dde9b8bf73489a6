#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/api/RespuestaApi.h"

// The administrators' visitor list. For now it holds only the records of its
// "admin/usuarios" answer.
class VistaUsuarios {
public:
    struct Usuario {
        std::string nombre;
        std::string fecha_ultimo_acceso;  // shown as received

        static auto Fields() {
            using engine::JsonField;
            return std::make_tuple(JsonField("nombre", &Usuario::nombre),
                                   JsonField("fecha_ultimo_acceso", &Usuario::fecha_ultimo_acceso));
        }
    };

    struct RespuestaUsuarios : RespuestaApi {
        std::optional<std::vector<Usuario>> usuarios;

        static auto Fields() {
            return std::tuple_cat(RespuestaApi::Fields(),
                                  std::make_tuple(engine::JsonField("usuarios", &RespuestaUsuarios::usuarios)));
        }
    };
};
