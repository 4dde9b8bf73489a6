#pragma once

#include <string>
#include <unordered_map>

namespace servicio {

// Open connections counted by client group (`GrupoCliente`: an IPv6 client's /64), so a host
// that picks new addresses inside its /64 holds no more than one client's share. Not
// thread-safe: the server calls it under its own lock.
class ConexionesPorGrupo {
public:
    // `limite` 0: no limit.
    explicit ConexionesPorGrupo(unsigned limite) : limite_(limite) {}

    // Whether one more connection from `direccion` fits.
    bool Cabe(const std::string& direccion) const;
    // Counts a connection opened from `direccion`; returns its group, for `Cerrar`.
    std::string Abrir(const std::string& direccion);
    void Cerrar(const std::string& grupo);

private:
    unsigned limite_;
    std::unordered_map<std::string, unsigned> abiertas_;
};

}  // namespace servicio
