#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

// A real X server in memory (Xvfb) for the window test: the program opens its SDL window there,
// the test takes the picture from the server itself and injects pointer clicks through XTest.
class PantallaVirtual {
public:
    // `pantalla` is the screen's width x height x depth.
    explicit PantallaVirtual(const std::string& pantalla = "1280x1024x24");
    ~PantallaVirtual();
    PantallaVirtual(const PantallaVirtual&) = delete;
    PantallaVirtual& operator=(const PantallaVirtual&) = delete;

    bool Lista() const { return display_ != nullptr; }
    // ":N", for the program's DISPLAY.
    const std::string& Nombre() const { return nombre_; }

    struct Ventana {
        int x = 0, y = 0, ancho = 0, alto = 0;  // on the screen
    };
    // The top-level window titled `titulo`, once it is mapped; waits up to `segundos`.
    std::optional<Ventana> Buscar(const std::string& titulo, double segundos);
    // The screen's pixels inside `v`, as the X server has them, written as a PNG.
    bool Fotografiar(const Ventana& v, const std::filesystem::path& png);
    // The colour (0xRRGGBB) of one screen pixel.
    unsigned long Pixel(int x, int y);
    // A left click at a screen point, through the XTest extension.
    void Clic(int x, int y);

private:
    pid_t servidor_ = -1;
    std::string nombre_;
    Display* display_ = nullptr;
};
