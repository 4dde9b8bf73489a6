// The desktop program: a cold start to its first drawn login frame (a whole process), and an
// idle frame of each scene once it has settled.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/Programa.h"
#include "engine/core/Log.h"

// Times the desktop program in two ways: from outside, by spawning it as a child process and
// waiting for its exit, and from inside, by stepping a Programa object in this process. The
// in-process benches come from the scene files found on disk, registered during static
// initialization. Both kinds work in a temporary folder named after this process and delete it
// when they finish.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Carpeta() {
    const fs::path carpeta = fs::temp_directory_path() / ("telvarion-bench-" + std::to_string(getpid()));
    fs::create_directories(carpeta);
    return carpeta;
}

// The program headless on "Inicio sesion", quitting after its first frame; the log is dropped.
void ArranqueEnFrio(benchmark::State& state) {
    const fs::path carpeta = Carpeta();
    const fs::path guion = carpeta / "salir.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the first spawn.
    std::ofstream(guion) << R"({"cmd":"quit"})" << "\n";
    std::vector<std::string> textos{TELVARION_PROGRAMA, "--headless", "--data", (carpeta / "datos").string(),
                                    "--script", guion.string()};
    std::vector<char*> argv;
    // These pointers refer into the strings of textos, which must stay unchanged while argv is in
    // use; the null added after them ends the list.
    for (auto& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) state.SkipWithError("no arranca");
        posix_spawn_file_actions_destroy(&acciones);
        int estado = 0;
        waitpid(pid, &estado, 0);
        // The exit code means something only after a normal exit, so WIFEXITED is tested first;
        // death by a signal also counts as an error.
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) state.SkipWithError("el programa falló");
    }
    fs::remove_all(carpeta);
}
// The work happens in the child, so wall-clock time is measured instead of this process's own
// processor time.
BENCHMARK(ArranqueEnFrio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// One frame of a scene in which nothing happens, after it has been drawn once.
void FotogramaEnReposo(benchmark::State& state, const char* escena) {
    const fs::path carpeta = Carpeta();
    auto silencio = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Opciones opciones;
    opciones.sinVentana = true;
    opciones.escena = escena;
    opciones.carpetaDatos = (carpeta / "datos").string();
    std::ostringstream salida;
    {
        // The inner block destroys the program before the log sink is restored and its data folder
        // deleted.
        Programa programa(opciones, salida);
        if (!programa.Iniciar()) {
            state.SkipWithError("la escena no carga");
        } else {
            // Ten untimed steps keep the first frames out of the measurement.
            for (int i = 0; i < 10; ++i) programa.Paso();
            for (auto _ : state) programa.Paso();
        }
    }
    engine::Log::SetSink(std::move(silencio));
    fs::remove_all(carpeta);
}

int Registrar() {
    for (const fs::directory_entry& e : fs::directory_iterator(TELVARION_ASSETS_DIR "/scenes")) {
        const std::string nombre = e.path().stem().string();
        if (e.path().extension() != ".json" || nombre == "sample" || nombre == "ui-sample") continue;
        static std::vector<std::string> nombres;
        nombres.push_back(nombre);
        // The lambda keeps an index, since a later push_back may move the strings; the static
        // vector outlives this function, so the name is still there when the bench runs.
        benchmark::RegisterBenchmark(("FotogramaEnReposo/" + nombre).c_str(),
                                     [n = nombres.size() - 1](benchmark::State& s) { FotogramaEnReposo(s, nombres[n].c_str()); })
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}
const int registrados = Registrar();

} // namespace
