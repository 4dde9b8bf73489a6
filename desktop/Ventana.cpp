/*
 * Shows the phone's picture in an SDL window and turns what SDL reports into touches, text and key
 * names for the app. Abrir builds the window, its renderer and a texture of the phone's size, or
 * gives null. Each frame Atender empties the event queue first and Mostrar then paints the newest
 * picture, scaled and centred. EnTelefono undoes that same scaling for pointer positions, so the
 * two calculations have to change together.
 */
#include "desktop/Ventana.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiInput.h"

using engine::Vector2;

// One deleter serves three kinds of unique_ptr; the pointer's type picks the overload, and
// unique_ptr does not call it for null.
void Ventana::Destructor::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Ventana::Destructor::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void Ventana::Destructor::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

std::unique_ptr<Ventana> Ventana::Abrir(int ancho, int alto, const std::string& titulo) {
    // A touch screen speaks through finger events alone; SDL's mouse made of the same touches
    // would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("No se pudo abrir la pantalla: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; only asked for by name do
    // they count as a window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* pedido = SDL_getenv("SDL_VIDEODRIVER");
    // The same driver can pass or fail: "dummy" reached without SDL_VIDEODRIVER is refused, while
    // SDL_VIDEODRIVER=dummy is accepted as a deliberate choice.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && (!pedido || driver != pedido)) {
        engine::Log::Error("No hay pantalla en la que abrir la ventana (solo el controlador " + driver + ").");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Ventana> v(new Ventana());
    v->ancho_ = ancho;
    v->alto_ = alto;
    // As large as the display allows with some room for its panels, never larger than the phone.
    SDL_Rect util{0, 0, ancho, alto};
    if (SDL_GetDisplayUsableBounds(0, &util) != 0) SDL_GetDisplayBounds(0, &util);
    // The tighter side decides, and 1.0 prevents enlarging. A 1080x1920 phone on a usable area of
    // 1920x1040 gets min(1, 0.498, 1.636) = 0.498, which makes a window of 538x956.
    v->escala_ = std::min({1.0f, 0.92f * static_cast<float>(util.h) / static_cast<float>(alto),
                           0.92f * static_cast<float>(util.w) / static_cast<float>(ancho)});
    int w = std::max(1, static_cast<int>(static_cast<float>(ancho) * v->escala_));
    int h = std::max(1, static_cast<int>(static_cast<float>(alto) * v->escala_));
    Uint32 estilo = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // A portrait display is a phone's, a tablet's or a kiosk's: the app takes all of it.
    SDL_Rect pantalla{0, 0, ancho, alto};
    // A square display does not count as portrait. Here the scale may pass 1: a 2160x3840 display
    // shows a 1080x1920 phone at 2.
    if (SDL_GetDisplayBounds(0, &pantalla) == 0 && pantalla.h > pantalla.w) {
        estilo |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        w = pantalla.w;
        h = pantalla.h;
        v->escala_ = std::min(static_cast<float>(w) / static_cast<float>(ancho),
                              static_cast<float>(h) / static_cast<float>(alto));
    }
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before SDL_CreateTexture below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    v->ventana_.reset(
        SDL_CreateWindow(titulo.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, estilo));
    if (v->ventana_) v->dibujante_.reset(SDL_CreateRenderer(v->ventana_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    // Second try, drawing in software, for a machine where no renderer synchronised with the
    // display can be had.
    if (!v->dibujante_ && v->ventana_) v->dibujante_.reset(SDL_CreateRenderer(v->ventana_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (v->dibujante_)
        v->textura_.reset(
            SDL_CreateTexture(v->dibujante_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ancho, alto));
    // Each step above is tried only if the one before it worked, so an empty texture stands for a
    // failure of the window, the renderer or the texture itself.
    if (!v->textura_) {
        engine::Log::Error(std::string("No se pudo crear la ventana: ") + SDL_GetError());
        v.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Makes SDL send the SDL_TEXTINPUT events that Atender passes on as typed text.
    SDL_StartTextInput();
    return v;
}

// The texture belongs to the renderer and the renderer to the window, so they go in that order,
// and the video subsystem only after them.
Ventana::~Ventana() {
    textura_.reset();
    dibujante_.reset();
    ventana_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In a 1000x960 window a 1080x1920 phone has scale 0.5 and side margins of 230, so the point (500,
// 480) becomes (540, 960), the phone's centre. Points on the margins are not clamped: x = 0 gives
// -460. The size is read on each call because the window can be resized.
Vector2 Ventana::EnTelefono(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(ventana_.get(), &w, &h);
    // The picture fills the window keeping its proportions, centred (see Mostrar).
    const float escala = std::min(static_cast<float>(w) / static_cast<float>(ancho_),
                                  static_cast<float>(h) / static_cast<float>(alto_));
    const float margenX = (static_cast<float>(w) - static_cast<float>(ancho_) * escala) / 2;
    const float margenY = (static_cast<float>(h) - static_cast<float>(alto_) * escala) / 2;
    return {(x - margenX) / escala, (y - margenY) / escala};
}

// SDL gives finger positions as fractions of the window, 0 to 1: 0.5 across a window 1000 wide is
// 500 before the conversion.
Vector2 Ventana::EnTelefonoDesdeDedo(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(ventana_.get(), &w, &h);
    return EnTelefono(x * static_cast<float>(w), y * static_cast<float>(h));
}

// Returns false once a close was asked for, but still handles the events left in the queue.
bool Ventana::Atender(engine::UiInput& entrada, const Teclas& teclas) {
    SDL_Event e;
    bool abierta = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            abierta = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) abierta = false;
            // The window's content may be lost or have the wrong size. This value matches no real
            // frame count, so Mostrar paints again even when the engine has drawn nothing new.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                mostrados_ = UINT64_MAX;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            raton_ = EnTelefono(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            pulsado_ = true;
            entrada.Press(engine::UiInput::FromTopLeft(raton_));
            break;
        case SDL_MOUSEMOTION:
            // Kept up to date without a button held as well, because the wheel acts at this
            // position.
            raton_ = EnTelefono(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (pulsado_) entrada.Move(engine::UiInput::FromTopLeft(raton_));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was seen here, so the app gets no Release
            // without its Press.
            if (e.button.button != SDL_BUTTON_LEFT || !pulsado_) break;
            raton_ = EnTelefono(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            pulsado_ = false;
            entrada.Release(engine::UiInput::FromTopLeft(raton_));
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the one that touches; others are ignored until it lifts.
            if (dedo_) break;
            dedo_ = e.tfinger.fingerId;
            entrada.Press(engine::UiInput::FromTopLeft(EnTelefonoDesdeDedo(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            // An empty dedo_ equals no finger, so movements of a finger that was not taken are
            // dropped.
            if (dedo_ == e.tfinger.fingerId)
                entrada.Move(engine::UiInput::FromTopLeft(EnTelefonoDesdeDedo(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            if (dedo_ != e.tfinger.fingerId) break;
            dedo_.reset();
            entrada.Release(engine::UiInput::FromTopLeft(EnTelefonoDesdeDedo(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_MOUSEWHEEL:
            entrada.Wheel(engine::UiInput::FromTopLeft(raton_), {e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_TEXTINPUT:
            entrada.Type(e.text.text);
            break;
        // The repeat check is only in the default branch, so holding Backspace goes on deleting,
        // while a held tracker key acts once.
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                teclas("Enter");
                break;
            case SDLK_BACKSPACE:
                teclas("Backspace");
                break;
            case SDLK_ESCAPE:
                teclas("Escape");
                break;
            default:
                // Letters typed into a field are text, not commands.
                if (!engine::InputField::Focused() && !e.key.repeat) teclas(SDL_GetKeyName(e.key.keysym.sym));
            }
            break;
        default:
            break;
        }
    }
    return abierta;
}

void Ventana::Mostrar(const engine::Renderer& pintor) {
    // Skips the upload when this picture is already on screen, or when there are no pixels yet.
    if (pintor.DrawnFrames() == mostrados_ || !pintor.Pixels()) return;
    mostrados_ = pintor.DrawnFrames();
    SDL_UpdateTexture(textura_.get(), nullptr, pintor.Pixels(), pintor.Stride());
    int w = 1, h = 1;
    SDL_GetWindowSize(ventana_.get(), &w, &h);
    int pw = w, ph = h;
    // On a high-density display the output has more pixels than the window has units. Drawing
    // needs the former, while EnTelefono works in the latter, the units of mouse events.
    SDL_GetRendererOutputSize(dibujante_.get(), &pw, &ph);
    const float escala = std::min(static_cast<float>(pw) / static_cast<float>(ancho_),
                                  static_cast<float>(ph) / static_cast<float>(alto_));
    // For an output of 2000x1920 and a 1080x1920 phone the scale is 1 and the picture starts at x
    // = 460, y = 0.
    const SDL_Rect destino{static_cast<int>((static_cast<float>(pw) - static_cast<float>(ancho_) * escala) / 2),
                           static_cast<int>((static_cast<float>(ph) - static_cast<float>(alto_) * escala) / 2),
                           static_cast<int>(static_cast<float>(ancho_) * escala),
                           static_cast<int>(static_cast<float>(alto_) * escala)};
    SDL_SetRenderDrawColor(dibujante_.get(), 0x20, 0x20, 0x20, 0xFF);
    // Paints the margins too; after a present the old content of the back buffer cannot be relied
    // on.
    SDL_RenderClear(dibujante_.get());
    SDL_RenderCopy(dibujante_.get(), textura_.get(), nullptr, &destino);
    SDL_RenderPresent(dibujante_.get());
}
