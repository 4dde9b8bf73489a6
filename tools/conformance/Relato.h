#pragma once

#include <string>

#include "tools/conformance/Intercambio.h"

// Tells an operator what a request sent and what came back, with every secret hidden: the
// values of password and permit fields, and the `token` and `permiso` members of an answer.
// The bearer token itself is never told, only whether one went.
class Relato {
public:
    Relato() = delete;

    static std::string Enviado(const Intercambio& i);
    static std::string Recibido(const Intercambio& i);

private:
    static bool EsSecreto(const std::string& campo);
};
