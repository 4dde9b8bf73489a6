#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The command line of telvarion-conformance. Only what the operator must give: the origin,
// the administrator's address, where codes arrive and where the JSON report goes. The
// administrator's password never travels on the command line.
struct OpcionesConformidad {
    static constexpr const char* kVariableContrasena = "TELVARION_CONFORMANCE_ADMIN_PASSWORD";

    std::string origen;
    std::string adminEmail;
    std::filesystem::path outbox;
    std::string imap;
    bool preguntarCodigos = false;
    std::filesystem::path json;

    // Null with `error` set on a mistake; null with `error` empty when help was asked for.
    static std::optional<OpcionesConformidad> Leer(const std::vector<std::string>& argumentos, std::string& error);
    static const char* Ayuda();
};
