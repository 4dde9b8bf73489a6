#pragma once

#include <cstdint>

namespace servicio {

// At most `maximo` requests per `ventana` seconds.
struct Cupo {
    int maximo;
    std::int64_t ventana;
};

// How long secrets live and how many tries they allow. Durations are in seconds.
struct Limites {
    int intentosLogin = 5;                     // failed logins of one address from one client before its lock
    std::int64_t ventanaIntentos = 15 * 60;    // failures older than this are forgotten
    std::int64_t bloqueoLogin = 15 * 60;       // how long that client stays locked out of that address
    // Per address over every client, in windows of `ventanaIntentos`: this many tries are judged
    // at once, then each further one waits its turn, each turn one second further from the last
    // (about 50 judged in 15 minutes). A client told to wait keeps its turn for `graciaTurno`.
    int libresCuenta = 10;
    std::int64_t graciaTurno = 60;
    int intentosCodigo = 5;                    // wrong tries before a code is spent
    std::int64_t ventanaFallosCodigo = 24 * 3600;  // codes spent on wrong tries count this long
    std::int64_t vigenciaCodigo = 10 * 60;
    std::int64_t esperaReenvio = 60;           // minimum gap between two codes to one account
    std::int64_t esperaReenvioMaxima = 3600;   // the most that gap grows to with spent codes
    std::int64_t vigenciaPermiso = 10 * 60;    // the recovery permit between "validar" and "cambiar"
    std::int64_t vigenciaSesion = 30 * 24 * 3600;
    std::int64_t refrescoAcceso = 60;          // last access is rewritten at most this often
    // After an e-mail change the previous address stays the account's for this long: nobody
    // else can take it, and recovery through it brings the account back to it.
    std::int64_t vueltaCorreo = 7 * 24 * 3600;
    // Registrations nobody verified, and recovery requests, are deleted once this old.
    std::int64_t edadPurga = 7 * 24 * 3600;

    // Requests per client address: generous, since a school group shares one address.
    Cupo loginPorCliente{300, 15 * 60};
    Cupo registroPorCliente{60, 3600};
    Cupo envioPorCliente{120, 3600};           // code sends: resends and recovery
    Cupo recuperacionPorCliente{120, 3600};    // recovery code checks and password changes
    // Per address being registered or mailed: strict, a person needs only a few.
    Cupo envioPorCuenta{6, 3600};
};

}  // namespace servicio
