#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "service/src/Configuracion.h"
#include "service/src/common/Reloj.h"

namespace banco {

constexpr const char* kContrasenaAdministrador = "Banco#2026";

// An in-process service for a timing: on a free loopback port, two connection threads, data in
// `carpeta`, the cheap hash cost, the given clock and no log lines between the figures.
inline servicio::Configuracion ConfiguracionDeBanco(const std::filesystem::path& carpeta,
                                                    std::shared_ptr<const servicio::Reloj> reloj) {
    servicio::Configuracion c;
    c.http.puerto = 0;
    c.http.hilos = 2;
    c.carpetaDatos = carpeta;
    c.contrasenaAdministrador = kContrasenaAdministrador;
    c.costeHash = servicio::CosteHash::Minimo;
    c.reloj = std::move(reloj);
    c.registro = [](const std::string&) {};
    return c;
}

}  // namespace banco
