#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "service/src/park/Personaje.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// The catalogue table, with its version: every change counts one up, so each instance knows
// when the list it keeps is stale.
class Personajes {
public:
    static std::vector<Personaje> Todos(Conexion& conexion);
    static bool Existe(Conexion& conexion, std::int64_t id);
    static std::int64_t Contar(Conexion& conexion);
    static std::int64_t Version(Conexion& conexion);
    // Adds the character under the next id (its `id` is ignored); nullopt once ids run out,
    // since they travel as signed 32-bit integers.
    static std::optional<std::int64_t> Crear(Conexion& conexion, const Personaje& personaje);
    // False when no character has that id.
    static bool Modificar(Conexion& conexion, const Personaje& personaje);
    static bool Eliminar(Conexion& conexion, std::int64_t id);

private:
    static void Cambiado(Conexion& conexion);
};

}  // namespace servicio
