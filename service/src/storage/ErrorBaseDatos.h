#pragma once

#include <stdexcept>
#include <string>

namespace servicio {

// A failed store call. The text is the engine's own message, which never holds bound values.
class ErrorBaseDatos : public std::runtime_error {
public:
    explicit ErrorBaseDatos(const std::string& mensaje, std::string estado = {})
        : std::runtime_error(mensaje), estado_(std::move(estado)) {}

    // The engine's five-character SQLSTATE, "" when it gave none.
    const std::string& Estado() const { return estado_; }

private:
    std::string estado_;
};

}  // namespace servicio
