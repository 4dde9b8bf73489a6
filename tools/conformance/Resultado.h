#pragma once

#include <string>

// The verdict of one check. A warning is bad input the app never sends but an attacker would,
// answered in a way that does not hurt the app; it never makes the run fail.
enum class Veredicto { Pasa, Falla, Omitida, Aviso };

struct Resultado {
    std::string id;  // names the route and, in brackets, the case
    Veredicto veredicto = Veredicto::Pasa;
    std::string detalle;   // what passed, what went wrong, or why it was not run
    std::string enviado;   // failures and warnings: the request, secrets hidden
    std::string recibido;  // failures and warnings: the answer, secrets hidden
};
