// telvarion: the park's app on the desktop, in a window or headless.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/Opciones.h"
#include "desktop/Programa.h"

namespace {

// A signal handler takes no argument of ours, so it reaches the program through this pointer.
Programa* programa = nullptr;

void AlTerminar(int) {
    if (programa) programa->PedirFin();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto opciones = Opciones::Leer(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opciones) {
        // No options and no error text means that help was asked for: it goes to stdout with exit
        // code 0, while a real mistake goes to stderr with 2.
        if (error.empty()) {
            std::fputs(Opciones::Ayuda(), stdout);
            return 0;
        }
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), Opciones::Ayuda());
        return 2;
    }
    Programa telvarion(*opciones);
    if (!telvarion.Iniciar()) return 1;
    programa = &telvarion;
    std::signal(SIGINT, AlTerminar);
    std::signal(SIGTERM, AlTerminar);
    const int estado = telvarion.Ejecutar();
    // Cleared while telvarion still exists, so a signal arriving during its destruction finds null
    // and does nothing.
    programa = nullptr;
    return estado;
}
