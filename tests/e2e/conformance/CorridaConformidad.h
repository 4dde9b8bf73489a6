#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// telvarion-conformance run as an operator runs it: a process of its own in a fresh folder
// (its working folder and HOME), the administrator's password in its environment only.
struct CorridaConformidad {
    int salida = -1;  // exit status; -1 when it did not end in time
    std::string texto;    // standard output
    std::string errores;  // standard error
    nlohmann::json informe;  // the --json report, null when none was written
    std::filesystem::path carpeta;

    // The ids of the checks with this verdict ("PASS", "FAIL", "SKIP", "WARN").
    std::vector<std::string> Con(const std::string& veredicto) const;
    // A check's line of the report, null when absent.
    nlohmann::json Resultado(const std::string& id) const;

    // Answers the tool's questions for a code (--ask-codes): given the address asked about, the
    // line to type.
    using Teclear = std::function<std::string(const std::string& email)>;

    static CorridaConformidad Ejecutar(const std::filesystem::path& carpeta, const std::vector<std::string>& argumentos,
                                       const std::string& contrasenaAdmin, const std::vector<std::string>& entornoExtra = {},
                                       const Teclear& teclear = {});
};
