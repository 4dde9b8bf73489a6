#pragma once

#include <cstdint>

namespace servicio {

// How long secrets live and how many tries they allow. Durations are in seconds.
struct Limites {
    int intentosLogin = 5;                     // failed logins before the lock
    std::int64_t ventanaIntentos = 15 * 60;    // failures older than this are forgotten
    std::int64_t bloqueoLogin = 15 * 60;       // how long a locked e-mail stays locked
    int intentosCodigo = 5;                    // wrong tries before a code is spent
    std::int64_t vigenciaCodigo = 10 * 60;
    std::int64_t esperaReenvio = 60;           // minimum gap between two codes to one account
    std::int64_t vigenciaPermiso = 10 * 60;    // the recovery permit between "validar" and "cambiar"
    std::int64_t vigenciaSesion = 30 * 24 * 3600;
    std::int64_t refrescoAcceso = 60;          // last access is rewritten at most this often
};

}  // namespace servicio
