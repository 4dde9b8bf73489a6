#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Font.h"

namespace engine {
class Image;
class Label;
class LayoutRect;
class Object;
} // namespace engine

// The floating button that starts and stops the reading of the story on screen. Built in code on
// a canvas of its own (sorting order 900) the first time a screen asks for it in a scene, and
// destroyed with that scene. Placed as a wide bar at the bottom centre, or as a compact button
// beside a picture; its label and colour follow LectorVoz::Hablando.
class ControlVoz : public engine::Component {
public:
    static constexpr engine::Color verdeOscuro{0, 77 / 255.0f, 0, 1};           // #004D00, idle
    static constexpr engine::Color rojoOscuro{140 / 255.0f, 29 / 255.0f, 24 / 255.0f, 1};  // #8C1D18, speaking

    static ControlVoz& Obtener();
    // Shows the button for `texto` ("" hides it and stops the reading), beside the picture
    // `junto` or, without one, at the bottom of the screen; reads at once when `leerYa`.
    static void Mostrar(std::string_view texto, bool leerYa, engine::LayoutRect* junto = nullptr);
    // Stops the reading and hides the button; creates none.
    static void Ocultar();
    // The text of the button, or "" when there is none.
    static std::string TextoActual();
    // The font of the app's buttons, or the labels' default.
    static std::shared_ptr<const engine::Font> FuenteDeLosBotones();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void Crear();
    void AlTocar();
    void Refrescar();
    void Ubicar(engine::LayoutRect* junto);

    // Refs: the scene that holds the button may go under them.
    static inline engine::Ref<ControlVoz> instancia;
    engine::Ref<engine::Object> boton;
    engine::Ref<engine::Label> etiqueta;
    engine::Ref<engine::Image> fondo;
    std::string texto;
    bool estabaHablando = false;
    bool compacto = false;
};
