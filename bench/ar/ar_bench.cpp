// The camera tracker on sequences generated from a fixed seed, frame by frame as its worker
// thread runs them (detection or following, then the status filter), on one core. The
// sequences run one after another through one tracker, as cuts in one long video. Counters:
//   recall       % of frames showing a demo picture over >= 25 % of the frame, tilted <= 45
//                degrees, in which that picture's status is tracked
//   falsos_1000  tracked reports per 1,000 frames without any picture
//   confusiones  tracked reports of another target than the one shown
//   primero_*    frames from a picture's first appearance to its first tracked report, the
//                appearance frame counted as 1 (sequences whose first frame with it meets the
//                recall condition); sin_reporte: such sequences never reported
//   fps          frames per second of tracking and filtering alone (decoding left out), by the
//                processor time of the bench's thread
//   detecciones  % of frames on which the detector ran (the rest were followed only)
//   ms_detectar, ms_seguir  mean processor time of a frame with a detection, and of one only
//                followed
// BM_Reconocimiento is the whole set with 12 and with 100 targets; BM_Rasgos compares feature
// kinds, counts and pyramid levels, and following against detecting on every frame, on the
// first part of the set.
// TELVARION_MUESTRAS_RA=<folder> also writes each demo picture's first sequence there.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "engine/ar/camera/TargetTracker.h"
#include "engine/ui/UiAssets.h"

using engine::TargetDetector;
using engine::TargetStatus;
using engine::TargetTracker;

namespace {

constexpr uint64_t kSemilla = 20261224;
// The whole set: sequences per demo picture, target-free sequences and their length.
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
std::unique_ptr<TargetTracker> Base(size_t objetivos, const TargetDetector::Options& opciones, int cada) {
    auto rastreador = std::make_unique<TargetTracker>(opciones, cada);
    const Evaluacion& e = Conjunto();
    for (size_t i = 0; i < objetivos; ++i) {
        const bool demo = i < kPersonajes.size();
        const std::string nombre = demo ? kPersonajes[i] : "Distractor" + std::to_string(i);
        const cv::Mat gris = demo ? e.imagenes[i] : ConjuntoDeEvaluacion::Textura(kSemilla + i);
        if (!rastreador->AddTarget(nombre, Textura(gris))) std::fprintf(stderr, "objetivo sin rasgos: %s\n", nombre.c_str());
    }
    return rastreador;
}

// The processor time this thread has used: the cost on one core, whatever else the machine runs.
double SegundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cuenta {
    int validos = 0, seguidos = 0, falsos = 0, confusiones = 0, sinReporte = 0, detecciones = 0;
    std::vector<int> primeros;
    int cuadros = 0;
    double segundos = 0, segundosDetectando = 0;
};

// Runs one sequence through the tracker and a fresh status filter; `mostrado` is the target
// shown, empty for none.
void Recorrer(TargetTracker& rastreador, const ConjuntoDeEvaluacion::Secuencia& secuencia,
              const std::string& mostrado, Cuenta& cuenta) {
    engine::StatusFilter filtro;
    std::set<std::string> seguidos;
    int aparicion = -1;
    bool medir = false, reportado = false;
    for (size_t i = 0; i < secuencia.size(); ++i) {
        const auto& fotograma = secuencia[i];
        const cv::Mat cuadro = cv::imdecode(fotograma.jpeg, cv::IMREAD_GRAYSCALE);
        const double inicio = SegundosDeCpu();
        std::vector<std::string> vistos;
        for (const auto& d : rastreador.Process(cuadro)) vistos.push_back(d.name);
        const auto cambios = filtro.Feed(vistos);
        const double gastado = SegundosDeCpu() - inicio;
        cuenta.segundos += gastado;
        cuenta.segundosDetectando += rastreador.Detected() ? gastado : 0;
        ++cuenta.cuadros;
        cuenta.detecciones += rastreador.Detected() ? 1 : 0;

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

// Runs `porObjetivo` sequences per demo picture and `sinObjetivo` target-free sequences
// through `rastreador` and sets the counters.
void Evaluar(benchmark::State& state, TargetTracker& rastreador, size_t porObjetivo, size_t sinObjetivo) {
    cv::setNumThreads(1);
    const Evaluacion& e = Conjunto();
    const size_t conObjetivo = porObjetivo * kPersonajes.size();
    Cuenta cuenta;
    for (auto _ : state) {
        cuenta = {};
        for (size_t i = 0; i < conObjetivo; ++i)
            Recorrer(rastreador, e.conObjetivo[i].second, kPersonajes[e.conObjetivo[i].first], cuenta);
        for (size_t i = 0; i < sinObjetivo; ++i) Recorrer(rastreador, e.sinObjetivo[i], "", cuenta);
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
    state.counters["falsos_1000"] = 1000.0 * cuenta.falsos / std::max(1, vacios);
    state.counters["vacios"] = vacios;
    state.counters["confusiones"] = cuenta.confusiones;
    state.counters["primero_medio"] = primeros.empty() ? 0 : suma / static_cast<double>(primeros.size());
    state.counters["primero_p90"] = percentil(0.9);
    state.counters["primero_peor"] = percentil(1.0);
    state.counters["sin_reporte"] = cuenta.sinReporte;
    state.counters["fps"] = cuenta.cuadros / std::max(1e-9, cuenta.segundos);
    state.counters["detecciones"] = 100.0 * cuenta.detecciones / std::max(1, cuenta.cuadros);
    state.counters["ms_detectar"] = 1000 * cuenta.segundosDetectando / std::max(1, cuenta.detecciones);
    state.counters["ms_seguir"] =
        1000 * (cuenta.segundos - cuenta.segundosDetectando) / std::max(1, cuenta.cuadros - cuenta.detecciones);
}

// The whole set, with the tracker as the app builds it.
void BM_Reconocimiento(benchmark::State& state) {
    const auto rastreador = Base(static_cast<size_t>(state.range(0)), {}, 5);
    Evaluar(state, *rastreador, kSecuenciasPorObjetivo, kSecuenciasVacias);
}
BENCHMARK(BM_Reconocimiento)->ArgName("objetivos")->Arg(12)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// 12 targets, the first sequences: feature kind (0 ORB, 1 AKAZE), features per frame, pyramid
// levels, and how often the detector runs while a target is followed (1: every frame).
void BM_Rasgos(benchmark::State& state) {
    TargetDetector::Options opciones;
    opciones.features = state.range(0) ? TargetDetector::Features::Akaze : TargetDetector::Features::Orb;
    opciones.frameFeatures = static_cast<int>(state.range(1));
    opciones.levels = static_cast<int>(state.range(2));
    const auto rastreador = Base(kPersonajes.size(), opciones, static_cast<int>(state.range(3)));
    Evaluar(state, *rastreador, 2, 10);
}
BENCHMARK(BM_Rasgos)
    ->ArgNames({"akaze", "puntos", "niveles", "cada"})
    ->Args({0, 1500, 8, 5})
    ->Args({0, 1500, 8, 1})
    ->Args({0, 1000, 8, 5})
    ->Args({0, 2000, 8, 5})
    ->Args({0, 1500, 4, 5})
    ->Args({1, 0, 0, 5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
