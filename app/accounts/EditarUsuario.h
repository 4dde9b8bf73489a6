#pragma once

#include <string>
#include <tuple>

#include "app/api/RespuestaApi.h"

// The profile screen. For now it holds only the record of its "perfil" answer.
class EditarUsuario {
public:
    struct DatosUsuario : RespuestaApi {
        std::string Nombre;
        std::string Email;
        int rol = 0;  // sent by the service; the screen does not read it

        static auto Fields() {
            using engine::JsonField;
            return std::tuple_cat(RespuestaApi::Fields(),
                                  std::make_tuple(JsonField("Nombre", &DatosUsuario::Nombre),
                                                  JsonField("Email", &DatosUsuario::Email),
                                                  JsonField("rol", &DatosUsuario::rol)));
        }
    };
};
