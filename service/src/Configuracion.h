#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "service/src/common/Bitacora.h"
#include "service/src/mail/AjustesSmtp.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"

namespace servicio {

struct Configuracion {
    std::string host = "127.0.0.1";
    int puerto = 8787;  // 0 picks a free port
    // Holds telvarion.db, its key file, images/ (the pictures served) and outbox/ (the mail).
    std::filesystem::path carpetaDatos = "telvarion-datos";
    // The first administrator, created when the database has none.
    std::string correoAdministrador = "admin@telvarion.local";
    std::string contrasenaAdministrador;  // empty: a random one is made and handed out once
    AjustesSmtp smtp;                     // no URL: mail goes to the outbox folder
    std::string remitente = "Telvarion <no-responder@telvarion.local>";
    CosteHash costeHash = CosteHash::Interactivo;
    unsigned hilos = 64;  // connections served at once
    unsigned hashesSimultaneos = std::max(2u, std::thread::hardware_concurrency());
    std::size_t tamanoMaximoSolicitud = 256 * 1024;
    Limites limites;
    std::shared_ptr<const Reloj> reloj;  // null: the system clock
    Bitacora::Destino registro;          // null: standard error
};

}  // namespace servicio
