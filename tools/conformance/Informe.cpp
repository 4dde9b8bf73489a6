#include "tools/conformance/Informe.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

const char* Palabra(Veredicto v) {
    switch (v) {
    case Veredicto::Pasa: return "PASS";
    case Veredicto::Falla: return "FAIL";
    case Veredicto::Omitida: return "SKIP";
    case Veredicto::Aviso: return "WARN";
    }
    return "";
}

}  // namespace

Informe::Informe(std::string origen, std::string prefijo, std::FILE* salida)
    : origen_(std::move(origen)), prefijo_(std::move(prefijo)), salida_(salida) {}

void Informe::Anotar(Resultado r) {
    Imprimir(r);
    porId_[r.id] = r.veredicto;
    resultados_.push_back(std::move(r));
}

void Informe::Imprimir(const Resultado& r) const {
    std::fprintf(salida_, "%-4s  %s: %s\n", Palabra(r.veredicto), r.id.c_str(), r.detalle.c_str());
    if (!r.enviado.empty()) std::fprintf(salida_, "      enviado: %s\n", r.enviado.c_str());
    if (!r.recibido.empty()) std::fprintf(salida_, "      recibido: %s\n", r.recibido.c_str());
    std::fflush(salida_);
}

void Informe::Medir(const std::string& metodoYRuta, double milisegundos) {
    tiempos_[metodoYRuta].push_back(milisegundos);
}

Veredicto Informe::De(const std::string& id) const {
    const auto it = porId_.find(id);
    return it == porId_.end() ? Veredicto::Omitida : it->second;
}

size_t Informe::Cuenta(Veredicto v) const {
    return static_cast<size_t>(
        std::ranges::count_if(resultados_, [v](const Resultado& r) { return r.veredicto == v; }));
}

double Informe::Mediana(const std::string& ruta) const {
    std::vector<double> t = tiempos_.at(ruta);
    std::ranges::sort(t);
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

void Informe::Cerrar() {
    for (const auto& [ruta, llamadas] : tiempos_) {
        const double mediana = Mediana(ruta);
        if (mediana <= kLentaMs) continue;
        Anotar({"tiempo de " + ruta, Veredicto::Aviso,
                "mediana de " + std::to_string(std::lround(mediana)) + " ms en " + std::to_string(llamadas.size()) +
                    " llamadas; la app espera 20 s como mucho",
                "", ""});
    }
    std::fprintf(salida_, "\nTiempos por ruta (mediana de las llamadas de la prueba):\n");
    for (const auto& [ruta, llamadas] : tiempos_) {
        const double mediana = Mediana(ruta);
        std::fprintf(salida_, "  %-40s %7.1f ms  (%zu %s)%s\n", ruta.c_str(), mediana, llamadas.size(),
                     llamadas.size() == 1 ? "llamada" : "llamadas", mediana > kLentaMs ? "  ← lenta" : "");
    }
    std::fprintf(salida_, "\nResumen: %zu PASS, %zu FAIL, %zu SKIP, %zu WARN, contra %s (prefijo %s).\n",
                 Cuenta(Veredicto::Pasa), Cuenta(Veredicto::Falla), Cuenta(Veredicto::Omitida),
                 Cuenta(Veredicto::Aviso), origen_.c_str(), prefijo_.c_str());
    std::fprintf(salida_, "%s\n",
                 HayFallos() ? "La app no funcionaría bien con este servicio: revisa cada FAIL."
                             : "Nada falló: la app puede hablar con este servicio.");
    std::fflush(salida_);
}

bool Informe::EscribirJson(const std::filesystem::path& archivo) const {
    nlohmann::ordered_json raiz;
    raiz["origen"] = origen_;
    raiz["prefijo"] = prefijo_;
    raiz["resumen"] = {{"PASS", Cuenta(Veredicto::Pasa)},
                       {"FAIL", Cuenta(Veredicto::Falla)},
                       {"SKIP", Cuenta(Veredicto::Omitida)},
                       {"WARN", Cuenta(Veredicto::Aviso)}};
    raiz["resultados"] = nlohmann::ordered_json::array();
    for (const Resultado& r : resultados_) {
        raiz["resultados"].push_back({{"id", r.id},
                                      {"veredicto", Palabra(r.veredicto)},
                                      {"detalle", r.detalle},
                                      {"enviado", r.enviado},
                                      {"recibido", r.recibido}});
    }
    raiz["tiempos"] = nlohmann::ordered_json::array();
    for (const auto& [ruta, llamadas] : tiempos_) {
        raiz["tiempos"].push_back({{"ruta", ruta}, {"mediana_ms", Mediana(ruta)}, {"llamadas", llamadas.size()}});
    }
    std::ofstream salida(archivo, std::ios::binary | std::ios::trunc);
    // A body that was not UTF-8 is quoted in the report with its bad bytes replaced.
    salida << raiz.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return static_cast<bool>(salida.flush());
}
