#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "service/src/park/Lugar.h"
#include "service/src/storage/Conexion.h"

namespace servicio {

// The place tables: countries, their departments, and the departments' municipalities.
class Lugares {
public:
    // The level listed under a parent.
    enum class Nivel { Departamentos, Municipios };

    static std::vector<Lugar> Paises(Conexion& conexion);
    // Whether the parent of a `nivel` list (a country or a department) exists.
    static bool ExistePadre(Conexion& conexion, Nivel nivel, std::int64_t idPadre);
    static std::vector<Lugar> Hijos(Conexion& conexion, Nivel nivel, std::int64_t idPadre);
    // Whether the municipality lies in the department, and the department in the country.
    static bool Valido(Conexion& conexion, std::int64_t pais, std::int64_t departamento, std::int64_t municipio);

    static std::int64_t AgregarPais(Conexion& conexion, const std::string& nombre);
    static std::int64_t AgregarDepartamento(Conexion& conexion, std::int64_t idPais, const std::string& nombre);
    static void AgregarMunicipio(Conexion& conexion, std::int64_t idDepartamento, const std::string& nombre);
};

}  // namespace servicio
