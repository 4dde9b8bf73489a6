#include "service/src/accounts/Cuenta.h"

namespace servicio {

namespace {

constexpr const char* kColumnas = "SELECT id, nombre, email, hash, rol, verificado FROM usuarios ";

template <class Clave>
std::optional<Cuenta> Buscar(Conexion& conexion, const char* condicion, const Clave& clave) {
    auto fila = conexion.Preparar(std::string(kColumnas) + condicion);
    fila.Con(clave);
    if (!fila.Fila()) return std::nullopt;
    return Cuenta{fila.Entero(0), fila.Texto(1), fila.Texto(2), fila.Texto(3), static_cast<int>(fila.Entero(4)),
                  fila.Entero(5) != 0};
}

}  // namespace

std::optional<Cuenta> Cuenta::PorCorreo(Conexion& conexion, const std::string& email) {
    return Buscar(conexion, "WHERE email = ?", email);
}

std::optional<Cuenta> Cuenta::PorId(Conexion& conexion, std::int64_t id) {
    return Buscar(conexion, "WHERE id = ?", id);
}

}  // namespace servicio
