#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "service/src/storage/Conexion.h"

namespace servicio {

// The answer of the administrators' visitor list, written straight from the query's rows into
// one text: a park keeps six figures of visitors, and a JSON object per row (with the strings of
// each account) cost more than the query itself.
class ListaVisitantes {
public:
    // The whole answer body: the OK answer with `usuarios`, the most recent visit first.
    static std::string Cuerpo(Conexion& conexion, std::string_view mensaje);

private:
    // `texto` as a JSON string, as the rest of the service writes them (UTF-8 kept as it is).
    static void Cadena(std::string& salida, std::string_view texto);
};

}  // namespace servicio
