#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "service/src/common/Bitacora.h"
#include "service/src/http/AjustesHttp.h"
#include "service/src/mail/AjustesSmtp.h"
#include "service/src/accounts/Contrasenas.h"
#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"

namespace servicio {

struct Configuracion {
    AjustesHttp http;  // where it listens, TLS, and the limits every client is held to
    // Holds telvarion.db, its key file, images/ (the pictures served) and outbox/ (the mail).
    std::filesystem::path carpetaDatos = "telvarion-datos";
    // A libpq connection URI: the data lives in that PostgreSQL database instead of telvarion.db,
    // shared with every instance pointed at it (which must share the key file too).
    std::string baseDatos;
    std::filesystem::path carpetaImagenes;  // empty: carpetaDatos/images
    // The first administrator, created when the database has none.
    std::string correoAdministrador = "admin@telvarion.local";
    std::string contrasenaAdministrador;  // empty: a random one is made and handed out once
    AjustesSmtp smtp;                     // no URL: mail goes to the outbox folder
    std::string remitente = "Telvarion <no-responder@telvarion.local>";
    CosteHash costeHash = CosteHash::Interactivo;
    // The pools that slow work runs on, and how much each may hold waiting: a request that
    // finds its queue full is answered 503 at once.
    unsigned trabajadoresHash = std::max(1u, std::thread::hardware_concurrency());
    std::size_t colaHash = 512;
    unsigned trabajadoresCorreo = 4;
    std::size_t colaCorreo = 1000;
    Limites limites;
    std::shared_ptr<const Reloj> reloj;  // null: the system clock
    Bitacora::Destino registro;          // null: standard error
};

}  // namespace servicio
