/*
 * Measures how fast the voice reader splits and cleans story text, and what it adds to an idle
 * frame together with its button. Historia makes the text for the first two, with or without
 * paragraph breaks, and the splitting runs over growing sizes to fit its cost against a linear
 * one. The frame benchmark installs a process-wide speech bridge, runs an engine under it and
 * takes the bridge away once the engine is gone.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/ar/ControlVoz.h"
#include "app/ar/LectorVoz.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/UiSystem.h"

namespace {

// A story of about `bytes` bytes: paragraphs of 40 sentences, or a single paragraph.
std::string Historia(size_t bytes, bool unSoloParrafo) {
    const std::string oracion = "El Mohán sale del río en las noches de luna y se lleva a quien lo mira. ";
    std::string texto;
    // Whole sentences are added until the size is reached, so the text can run slightly over
    // `bytes`. The break falls after sentences 40, 80 and so on (i = 39, 79).
    for (size_t i = 0; texto.size() < bytes; ++i) {
        texto += oracion;
        if (!unSoloParrafo && i % 40 == 39) texto += "\n\n";
    }
    return texto;
}

void BM_Partir(benchmark::State& state, bool unSoloParrafo) {
    const std::string texto = Historia(static_cast<size_t>(state.range(0)), unSoloParrafo);
    for (auto _ : state) benchmark::DoNotOptimize(LectorVoz::Partir(texto));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
    state.SetComplexityN(state.range(0));
}
// Four sizes, each 4 times the last: 16, 64, 256 and 1,024 KiB.
BENCHMARK_CAPTURE(BM_Partir, parrafos, false)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Partir, un_parrafo, true)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_Limpiar(benchmark::State& state) {
    const std::string texto = "<b>" + Historia(1 << 20, false) + "</b>";
    for (auto _ : state) benchmark::DoNotOptimize(LectorVoz::Limpiar(texto));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_Limpiar)->Unit(benchmark::kMillisecond);

// One frame of an engine with nothing in it but the UI system, and one with the reader ready and
// the listen button shown, both idle: the difference is what they cost a frame.
void BM_Cuadro(benchmark::State& state, bool conVoz) {
    engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
    engine::DesktopSpeechOptions opciones;
    opciones.startup = std::chrono::milliseconds(1);
    opciones.output = engine::DesktopSpeechOptions::Output::Files;
    engine::JavaBridge::Install(std::make_unique<engine::DesktopJavaBridge>(opciones));
    {
        // The inner block destroys the engine before the bridge is replaced with null below.
        engine::Engine motor(std::make_unique<engine::ManualClock>());
        engine::UiSystem::Of(motor);  // the UI's frame steps
        motor.RegisterScene("Vacia", [](engine::Engine&) {});
        motor.LoadSceneNow("Vacia");
        if (conVoz) {
            ControlVoz::Mostrar("Una historia que espera a que alguien la escuche.", false);
            // Start-up is waited out here, so that the loop times an idle reader and not one still
            // starting.
            while (LectorVoz::Obtener().EstadoActual() == LectorVoz::Estado::Iniciando) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                motor.Frame();
            }
        }
        for (int i = 0; i < 3; ++i) motor.Frame();
        for (auto _ : state) motor.Frame();
    }
    engine::JavaBridge::Install(nullptr);
}
BENCHMARK_CAPTURE(BM_Cuadro, vacio, false);
BENCHMARK_CAPTURE(BM_Cuadro, lector_y_boton, true);

} // namespace
