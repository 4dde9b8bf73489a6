#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/conformance/Resultado.h"

// The run's results: one line per check as it is decided, then a summary with each route's
// median time; and the same as a JSON report.
class Informe {
public:
    // A route whose median time is over this is pointed out (and warned about).
    static constexpr double kLentaMs = 2000;

    Informe(std::string origen, std::string prefijo, std::FILE* salida);

    void Anotar(Resultado r);
    // One call's time, under "METHOD route".
    void Medir(const std::string& metodoYRuta, double milisegundos);

    // The verdict of an earlier check; Omitida when it never ran.
    Veredicto De(const std::string& id) const;
    bool HayFallos() const { return Cuenta(Veredicto::Falla) > 0; }

    // Warns about slow routes, then prints the summary and the time table.
    void Cerrar();
    bool EscribirJson(const std::filesystem::path& archivo) const;


private:
    size_t Cuenta(Veredicto v) const;
    double Mediana(const std::string& ruta) const;
    void Imprimir(const Resultado& r) const;

    std::string origen_;
    std::string prefijo_;
    std::FILE* salida_;
    std::vector<Resultado> resultados_;
    std::map<std::string, Veredicto> porId_;
    std::map<std::string, std::vector<double>> tiempos_;
};
