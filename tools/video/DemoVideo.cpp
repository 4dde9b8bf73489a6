// Writes a video of the demo plaques in front of a camera, to try the desktop program's --video:
//
//   demo-video <carpeta de imágenes> <salida.avi> [Nombre ...]
//
// shows <carpeta>/<Nombre>.png for each name given (by default three of the demo characters).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/video/VideoDeDemostracion.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: demo-video <carpeta de imágenes> <salida.avi> [Nombre ...]\n");
        return 2;
    }
    std::vector<std::string> nombres(argv + 3, argv + argc);
    if (nombres.empty()) nombres = {"Patasola", "Mohan", "Madremonte"};
    std::vector<std::string> placas;
    for (const std::string& nombre : nombres) placas.push_back((std::filesystem::path(argv[1]) / (nombre + ".png")).string());
    std::string error;
    if (!VideoDeDemostracion::Escribir(placas, argv[2], {}, error)) {
        std::fprintf(stderr, "demo-video: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu placas\n", argv[2], placas.size());
    return 0;
}
