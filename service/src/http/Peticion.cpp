/*
 * Reads form fields in successive degrees of cleaning, each returning a copy and keeping an absent
 * field (nullopt) distinct from one sent empty.
 */
#include "service/src/http/Peticion.h"

#include "service/src/common/Texto.h"

namespace servicio {

std::optional<std::string> Peticion::Campo(std::string_view nombre) const {
    const std::string* valor = formulario.Campo(nombre);
    if (!valor) return std::nullopt;
    return *valor;
}

std::optional<std::string> Peticion::CampoRecortado(std::string_view nombre) const {
    const std::string* valor = formulario.Campo(nombre);
    if (!valor) return std::nullopt;
    return Texto::Recortar(*valor);
}

// Lower-cases ASCII letters only, after trimming; it checks nothing about the address's shape.
std::optional<std::string> Peticion::CampoCorreo(std::string_view nombre) const {
    auto valor = CampoRecortado(nombre);
    if (!valor) return std::nullopt;
    return Texto::MinusculasAscii(*valor);
}

}  // namespace servicio
