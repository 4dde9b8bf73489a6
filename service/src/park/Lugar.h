#pragma once

#include <cstdint>
#include <string>

namespace servicio {

// One entry of a place list: a country, a department or a municipality.
struct Lugar {
    std::int64_t id = 0;
    std::string nombre;
};

}  // namespace servicio
