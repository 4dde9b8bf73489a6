#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "service/src/http/Respuesta.h"

namespace servicio {

// Serves the pictures folder. Only plain file names are accepted, symbolic links are not
// followed, and only regular files are read, so no request can leave the folder.
class ServidorImagenes {
public:
    struct Archivo {
        std::string tipo;
        std::string contenido;
    };

    explicit ServidorImagenes(std::filesystem::path carpeta);

    // The picture, or the refusal to answer instead.
    std::optional<Archivo> Leer(const std::string& nombre, std::optional<Respuesta>& rechazo) const;

private:
    static std::string TipoDe(const std::string& nombre);

    std::filesystem::path carpeta_;
};

}  // namespace servicio
