#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A video of plaques held in front of a phone's camera, made from their reference pictures:
// a cluttered wall, then each plaque in turn, a little tilted and swaying as a hand holds the
// phone, with camera noise and the video's own JPEG compression, and the bare wall between
// plaques so that each is lost before the next one shows. The same seed gives the same video.
class VideoDeDemostracion {
public:
    struct Opciones {
        int ancho = 480;  // portrait, as a phone films
        int alto = 640;
        double fps = 10;
        double segundosPorPlaca = 2;
        double segundosEntre = 1;
        uint64_t semilla = 20261224;
    };

    // Writes an MJPEG AVI to `archivo` showing the pictures `placas` (files) in that order;
    // false, with the reason in `error`, when a picture cannot be read or the file written.
    static bool Escribir(const std::vector<std::string>& placas, const std::string& archivo, const Opciones& opciones,
                         std::string& error);
};
