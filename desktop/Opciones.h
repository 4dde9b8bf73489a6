#pragma once

#include <optional>
#include <string>
#include <vector>

// How the program was asked to run, from its command line.
struct Opciones {
    std::string servidor;         // the service's origin; empty: the local reference service
    std::string carpetaDatos;     // stored settings; empty: the user's data folder
    std::string perfil = "plain-1080x1920";
    std::string escena = "Inicio sesion";
    std::string guion;            // automation script: a file, "-" for standard input, empty for none
    std::string carpetaCapturas;  // screenshots of the automation; empty: the current folder
    std::string carpetaVoz;       // speech as WAV files and a call log; empty: the speakers
    std::string carpetaRecursos;  // scenes, pictures, fonts; empty: the ones it was built with
    std::string despliegue;       // deployment data; empty: the demo deployment
    // What films the AR targets: camera number `camara` (V4L2), or the video file `video`;
    // neither (-1 and empty): the keyboard and script stand-in.
    int camara = -1;
    std::string video;
    bool sinVentana = false;      // headless: frames drawn off screen, no window, no audio device

    // Reads the arguments after the program's name. On a mistake, nullopt and `error` says why;
    // "--help" gives nullopt with an empty `error`.
    static std::optional<Opciones> Leer(const std::vector<std::string>& argumentos, std::string& error);
    static const char* Ayuda();
};
