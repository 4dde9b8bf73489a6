#pragma once

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "desktop/Bitacora.h"
#include "desktop/Opciones.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/core/Engine.h"

namespace engine {
class AudioOutput;
class Camera;
class JavaBridge;
class Renderer;
class Settings;
class UiSystem;
class WebTransport;
} // namespace engine
class Automatizacion;
class Ventana;

// The whole app on the desktop: the runtime with every backend (stored settings in the data
// folder, web requests over libcurl, drawing, audio and speech), every scene and component
// type, the window or the headless loop, and the automation script. This is the one place that
// knows them all.
class Programa {
public:
    explicit Programa(Opciones opciones, std::ostream& salida = std::cout);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Sets everything up and loads the first scene; false (with the reason in the log) when the
    // program cannot start.
    bool Iniciar();
    // One frame: window events, the script's next order, the engine's frame, the picture shown.
    // False once the program should end (window closed, "quit", script over when headless).
    bool Paso();
    // Frames at 60 per second until the end; the process's exit status.
    int Ejecutar();
    // Asks the loop to end after the current frame (a signal, a test).
    void PedirFin() { fin_ = true; }

    engine::Engine& Motor() { return *motor_; }
    engine::Renderer& Pintor() { return *pintor_; }

    // A key by name, from the window or a script: Enter, Backspace, Escape (back), or one of the
    // AR stand-in tracker's keys (none while a camera or a video films the targets).
    bool Tecla(const std::string& nombre);
    // Tracks or loses an AR target of the loaded scene by name.
    bool Rastrear(const std::string& objetivo, bool rastreado, std::string& error);

private:
    bool PrepararAjustes();
    // The audio device in a window (silence when there is none, and always headless), and the
    // speech stand-in: to the speakers, or to WAV files in --speech.
    void PrepararSonido();
    void RegistrarTipos();
    // With --camera or --video, the camera the RA scene films with; false when the video
    // cannot be read. A camera that is not there is logged, and the scene says so.
    bool PrepararCamara();
    std::string DescribirCamara() const;
    // A camera or a video films the AR targets, instead of the stand-in.
    bool Filmando() const { return opciones_.camara >= 0 || !opciones_.video.empty(); }
    std::string Recursos(const std::string& parte) const;

    Opciones opciones_;
    std::ostream& salida_;
    Bitacora bitacora_;
    std::unique_ptr<engine::Settings> ajustesAnteriores_;
    std::filesystem::path carpetaDatos_;  // the stored settings' folder
    std::unique_ptr<engine::WebTransport> transporteAnterior_;
    std::shared_ptr<engine::AudioOutput> audioAnterior_;
    std::unique_ptr<engine::JavaBridge> puenteAnterior_;
    std::unique_ptr<engine::Camera> camaraAnterior_;
    bool camaraInstalada_ = false;
    bool instalados_ = false;
    std::unique_ptr<engine::Engine> motor_;
    engine::UiSystem* ui_ = nullptr;  // the engine's
    std::unique_ptr<engine::Renderer> pintor_;
    engine::FrameHook sondeo_;
    std::unique_ptr<Ventana> ventana_;
    std::unique_ptr<Automatizacion> guion_;
    engine::DesktopTracker rastreador_;
    bool fin_ = false;
};
