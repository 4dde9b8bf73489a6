#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/Toggle.h"

namespace engine {
class LayoutRect;
}

// The terms-and-conditions dialog, built in code over the current screen, and its tie to the
// registration form's terms toggle: tapping the toggle's label opens the dialog, "Acepto"
// ticks the toggle.
class TerminosCondiciones {
public:
    TerminosCondiciones() = delete;

    // Makes the toggle's label open the dialog. A toggle without a label is kept for "Acepto"
    // but gets no way to open it.
    static void Preparar(engine::Toggle* toggle);
    static void Mostrar();
    // Closes without accepting, as the back key does.
    static void Cerrar();
    static bool Abierto();

private:
    static void Aceptar();
    static void Crear();
    static void Boton(engine::LayoutRect& padre, const std::string& texto, engine::Color fondo,
                      engine::Color letra, std::function<void()> accion, bool borde);
    // The terms as rich text, with the deployment's names filled in.
    static std::string Contenido();

    // Refs: the scene that held them may be unloaded under them.
    static inline engine::Ref<engine::Object> raiz;
    static inline engine::Ref<engine::Toggle> casilla;
    static inline std::shared_ptr<const engine::Font> fuente;
};
