#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// One character of the catalogue, with the fields the protocol names.
struct Personaje {
    std::int64_t id = 0;
    std::string nombre;
    std::string historia;
    std::string imagen;
    std::string modelo;
    std::string tipo;  // "Mito" or "Leyenda"
};

}  // namespace servicio
