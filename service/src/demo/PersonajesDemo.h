#pragma once

#include <string>
#include <vector>

#include "service/src/storage/Conexion.h"

namespace servicio {

// One character of the demo catalogue.
struct PersonajeDemo {
    const char* nombre;
    const char* tipo;
    const char* imagen;
    const char* modelo;
    const char* historia;
};

// Twelve characters of Colombian myths and legends, retold for the park.
class PersonajesDemo {
public:
    static const std::vector<PersonajeDemo>& Todos();
    static void Sembrar(Conexion& conexion);
};

}  // namespace servicio
