#include "tools/conformance/RevisionMiembros.h"

namespace {

constexpr size_t kMuestra = 40;

}  // namespace

std::string RevisionMiembros::Clase(const Json& valor) {
    switch (valor.type()) {
    case Json::value_t::string: return "texto";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "entero";
    case Json::value_t::number_float: return "número con decimales";
    case Json::value_t::boolean: return "booleano";
    case Json::value_t::null: return "null";
    case Json::value_t::array: return "lista";
    case Json::value_t::object: return "objeto";
    default: return "otro";
    }
}

void RevisionMiembros::Problema(const std::string& camino, const std::string& esperado, const Json& v,
                                std::vector<std::string>& problemas) {
    std::string muestra = v.dump();
    if (muestra.size() > kMuestra) muestra = muestra.substr(0, kMuestra) + "…";
    problemas.push_back("«" + camino + "» debe ser " + esperado + " y llegó " + Clase(v) + " (" + muestra + ")");
}
