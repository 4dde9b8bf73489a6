#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "service/src/common/Bitacora.h"
#include "service/src/mail/Cartero.h"
#include "service/src/common/Reloj.h"

namespace servicio {

// Mail for development and tests: every message becomes one .eml file in a folder. Files
// appear whole (written under a hidden name, then renamed), and their names sort in the
// order they were sent.
class BuzonSalida final : public Cartero {
public:
    BuzonSalida(std::filesystem::path carpeta, std::string remitente, const Reloj& reloj, const Bitacora& bitacora);

    bool Enviar(const Correo& correo) override;

private:
    std::string NombreNuevo();

    std::filesystem::path carpeta_;
    std::string remitente_;
    const Reloj& reloj_;
    const Bitacora& bitacora_;
    std::atomic<unsigned> secuencia_{0};
};

}  // namespace servicio
