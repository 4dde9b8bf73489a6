// The camera tracker on sequences generated from a fixed seed, frame by frame as its worker
// thread runs them (detection, then the status filter), on one core. Counters:
//   recall       % of frames showing a demo picture over >= 25 % of the frame, tilted <= 45
//                degrees, in which that picture's status is tracked
//   falsos_1000  tracked reports per 1,000 frames without any picture
//   confusiones  tracked reports of another target than the one shown
//   primero_*    frames from a picture's first appearance to its first tracked report, the
//                appearance frame counted as 1 (sequences whose first frame with it meets the
//                recall condition); sin_reporte: such sequences never reported
//   fps          frames per second of detection and filtering alone (decoding left out)
// TELVARION_MUESTRAS_RA=<folder> also writes each demo picture's first sequence there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ConjuntoDeEvaluacion.h"
#include "engine/ar/camera/StatusFilter.h"
#include "engine/ar/camera/TargetDetector.h"
#include "engine/ui/UiAssets.h"

using engine::TargetDetector;
using engine::TargetStatus;

namespace {

constexpr uint64_t kSemilla = 20261224;
// The whole set; a large database looks at only its first part, as every frame costs it more.
constexpr int kSecuenciasPorObjetivo = 6;
constexpr int kSecuenciasVacias = 50;
constexpr int kCuadrosVacios = 20;

const std::vector<std::string> kPersonajes = {"Patasola", "Mohan",  "Madremonte", "Hojarasquin",
                                              "Llorona",  "Sombreron", "Tunda",     "Poira",
                                              "Candileja", "Silbon", "CuraSinCabeza", "Bruja"};

struct Evaluacion {
    std::vector<cv::Mat> imagenes;  // grey, in the order of kPersonajes
    std::vector<std::pair<size_t, ConjuntoDeEvaluacion::Secuencia>> conObjetivo;
    std::vector<ConjuntoDeEvaluacion::Secuencia> sinObjetivo;
};

// The first sequence of each demo picture, frame by frame, to look at.
void Guardar(const Evaluacion& e, const std::filesystem::path& carpeta) {
    std::filesystem::create_directories(carpeta);
    for (size_t s = 0; s < kPersonajes.size(); ++s)
        for (size_t i = 0; i < e.conObjetivo[s].second.size(); ++i)
            cv::imwrite((carpeta / (kPersonajes[s] + "-" + std::to_string(i) + ".png")).string(),
                        cv::imdecode(e.conObjetivo[s].second[i].jpeg, cv::IMREAD_GRAYSCALE));
}

const Evaluacion& Conjunto() {
    static const Evaluacion evaluacion = [] {
        Evaluacion e;
        ConjuntoDeEvaluacion conjunto(kSemilla);
        for (const std::string& nombre : kPersonajes) {
            const auto imagen = engine::UiAssets::LoadPng(TELVARION_ASSETS_DIR "/ra/" + nombre + ".png");
            e.imagenes.push_back(TargetDetector::Gray(*imagen));
        }
        for (int i = 0; i < kSecuenciasPorObjetivo; ++i)
            for (size_t o = 0; o < e.imagenes.size(); ++o) e.conObjetivo.emplace_back(o, conjunto.ConObjetivo(e.imagenes[o]));
        for (int i = 0; i < kSecuenciasVacias; ++i) e.sinObjetivo.push_back(conjunto.SinObjetivo(kCuadrosVacios));
        if (const char* carpeta = std::getenv("TELVARION_MUESTRAS_RA")) Guardar(e, carpeta);
        return e;
    }();
    return evaluacion;
}

engine::Texture Textura(const cv::Mat& gris) {
    cv::Mat rgba;
    cv::cvtColor(gris, rgba, cv::COLOR_GRAY2RGBA);
    return {rgba.cols, rgba.rows, std::vector<uint8_t>(rgba.datastart, rgba.dataend), {}};
}

// The demo pictures, then textured distractors up to `objetivos`.
TargetDetector Base(size_t objetivos) {
    TargetDetector detector;
    const Evaluacion& e = Conjunto();
    for (size_t i = 0; i < objetivos; ++i) {
        const bool demo = i < kPersonajes.size();
        const std::string nombre = demo ? kPersonajes[i] : "Distractor" + std::to_string(i);
        const cv::Mat gris = demo ? e.imagenes[i] : ConjuntoDeEvaluacion::Textura(kSemilla + i);
        if (!detector.AddTarget(nombre, Textura(gris))) std::fprintf(stderr, "objetivo sin rasgos: %s\n", nombre.c_str());
    }
    return detector;
}

struct Cuenta {
    int validos = 0, seguidos = 0, falsos = 0, confusiones = 0, sinReporte = 0;
    std::vector<int> primeros;
    int cuadros = 0;
    double segundos = 0;
};

// Runs one sequence through a fresh filter; `mostrado` is the target shown, empty for none.
void Recorrer(const TargetDetector& detector, const ConjuntoDeEvaluacion::Secuencia& secuencia,
              const std::string& mostrado, Cuenta& cuenta) {
    engine::StatusFilter filtro;
    std::set<std::string> seguidos;
    int aparicion = -1;
    bool medir = false, reportado = false;
    for (size_t i = 0; i < secuencia.size(); ++i) {
        const auto& fotograma = secuencia[i];
        const cv::Mat cuadro = cv::imdecode(fotograma.jpeg, cv::IMREAD_GRAYSCALE);
        const auto inicio = std::chrono::steady_clock::now();
        std::vector<std::string> vistos;
        for (const auto& d : detector.Detect(cuadro)) vistos.push_back(d.name);
        const auto cambios = filtro.Feed(vistos);
        cuenta.segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        ++cuenta.cuadros;

        const bool valido = fotograma.conObjetivo && fotograma.cobertura >= 0.25 && fotograma.inclinacion <= 45;
        if (fotograma.conObjetivo && aparicion < 0) {
            aparicion = static_cast<int>(i);
            medir = valido;
        }
        for (const auto& [nombre, estado] : cambios) {
            if (estado != TargetStatus::Tracked) {
                seguidos.erase(nombre);
                continue;
            }
            seguidos.insert(nombre);
            if (nombre != mostrado) ++(mostrado.empty() ? cuenta.falsos : cuenta.confusiones);
            else if (medir && !reportado) cuenta.primeros.push_back(static_cast<int>(i) - aparicion + 1);
            if (nombre == mostrado) reportado = true;
        }
        if (valido) {
            ++cuenta.validos;
            cuenta.seguidos += seguidos.count(mostrado) ? 1 : 0;
        }
    }
    if (medir && !reportado) ++cuenta.sinReporte;
}

void BM_Reconocimiento(benchmark::State& state) {
    cv::setNumThreads(1);
    const Evaluacion& e = Conjunto();
    const TargetDetector detector = Base(static_cast<size_t>(state.range(0)));
    const auto conObjetivo = static_cast<size_t>(state.range(1)) * kPersonajes.size();
    const auto sinObjetivo = static_cast<size_t>(state.range(2));
    Cuenta cuenta;
    for (auto _ : state) {
        cuenta = {};
        for (size_t i = 0; i < conObjetivo; ++i)
            Recorrer(detector, e.conObjetivo[i].second, kPersonajes[e.conObjetivo[i].first], cuenta);
        for (size_t i = 0; i < sinObjetivo; ++i) Recorrer(detector, e.sinObjetivo[i], "", cuenta);
    }
    auto primeros = cuenta.primeros;
    std::sort(primeros.begin(), primeros.end());
    const auto percentil = [&](double p) {
        return primeros.empty() ? 0.0 : primeros[static_cast<size_t>(p * static_cast<double>(primeros.size() - 1))];
    };
    double suma = 0;
    for (int p : primeros) suma += p;
    state.counters["recall"] = 100.0 * cuenta.seguidos / std::max(1, cuenta.validos);
    state.counters["validos"] = cuenta.validos;
    const int vacios = static_cast<int>(sinObjetivo) * kCuadrosVacios;
    state.counters["falsos_1000"] = 1000.0 * cuenta.falsos / vacios;
    state.counters["vacios"] = vacios;
    state.counters["confusiones"] = cuenta.confusiones;
    state.counters["primero_medio"] = primeros.empty() ? 0 : suma / static_cast<double>(primeros.size());
    state.counters["primero_p90"] = percentil(0.9);
    state.counters["primero_peor"] = percentil(1.0);
    state.counters["sin_reporte"] = cuenta.sinReporte;
    state.counters["fps"] = cuenta.cuadros / std::max(1e-9, cuenta.segundos);
}
// Targets in the database, sequences per demo picture, target-free sequences.
BENCHMARK(BM_Reconocimiento)
    ->Args({12, kSecuenciasPorObjetivo, kSecuenciasVacias})
    ->Args({100, 1, 5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
