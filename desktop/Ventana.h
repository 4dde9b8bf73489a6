#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Renderer;
class UiInput;
} // namespace engine

// The phone screen in a window on the desktop, scaled to fit the display; on a portrait display
// it fills the whole screen. The mouse or one finger of a touch screen is the finger (press, drag
// to scroll, release), the wheel scrolls, typed text goes to the focused field through SDL's text
// input (so "ñ" and accents arrive whole), and other keys go to the program by name.
class Ventana {
public:
    using Teclas = std::function<bool(const std::string&)>;

    // A window for a phone screen of `ancho` x `alto` pixels; nullptr (with an error in the log)
    // when there is no display to open it on.
    static std::unique_ptr<Ventana> Abrir(int ancho, int alto, const std::string& titulo);
    ~Ventana();
    Ventana(const Ventana&) = delete;
    Ventana& operator=(const Ventana&) = delete;

    // Hands the window's pending events to the UI and the keys to `teclas`; false once the
    // window has been closed.
    bool Atender(engine::UiInput& entrada, const Teclas& teclas);
    // Shows the renderer's last frame when it drew a new one since the last call.
    void Mostrar(const engine::Renderer& pintor);
    // Window pixels per phone pixel.
    float Escala() const { return escala_; }

private:
    Ventana() = default;
    // A window point (its own pixels, from the top-left) in phone pixels from the top-left.
    engine::Vector2 EnTelefono(float x, float y) const;
    // A finger's point (fractions of the window, from the top-left) in phone pixels.
    engine::Vector2 EnTelefonoDesdeDedo(float x, float y) const;

    struct Destructor {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Window, Destructor> ventana_;
    std::unique_ptr<SDL_Renderer, Destructor> dibujante_;
    std::unique_ptr<SDL_Texture, Destructor> textura_;
    int ancho_ = 0;
    int alto_ = 0;
    float escala_ = 1;
    bool pulsado_ = false;
    engine::Vector2 raton_;
    std::optional<int64_t> dedo_;  // the finger that touches, while it is down
    uint64_t mostrados_ = UINT64_MAX;
};
