#pragma once

#include <stdexcept>
#include <string>

namespace servicio {

// A failed SQLite call. The text is SQLite's own message, which never holds bound values.
class ErrorBaseDatos : public std::runtime_error {
public:
    explicit ErrorBaseDatos(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

}  // namespace servicio
