/*
 * Keeps one counter per client group, raised on opening and lowered on closing.
 */
#include "service/src/http/ConexionesPorGrupo.h"

#include "service/src/accounts/GrupoCliente.h"

namespace servicio {

bool ConexionesPorGrupo::Cabe(const std::string& direccion) const {
    if (limite_ == 0) return true;
    const auto it = abiertas_.find(GrupoCliente::De(direccion));
    // With a limit of 32, a group holding 31 fits and one holding 32 does not.
    return it == abiertas_.end() || it->second < limite_;
}

std::string ConexionesPorGrupo::Abrir(const std::string& direccion) {
    std::string grupo = GrupoCliente::De(direccion);
    ++abiertas_[grupo];
    return grupo;
}

void ConexionesPorGrupo::Cerrar(const std::string& grupo) {
    const auto it = abiertas_.find(grupo);
    if (it == abiertas_.end()) return;
    // Dropping groups at zero keeps the map from growing with past clients.
    if (--it->second == 0) abiertas_.erase(it);
}

}  // namespace servicio
