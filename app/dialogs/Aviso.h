#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"

namespace engine {
class Label;
}

// The app's one modal notice: every message for the user goes through Mostrar. Nothing of it
// lives in a scene asset; it is built in code the first time a message is shown in a scene and
// goes with that scene.
class Aviso {
public:
    Aviso() = delete;

    // Blank messages are ignored; an open dialog then keeps its current text. A second message
    // while open replaces the first: there is no queue. An open dropdown list is closed first.
    static void Mostrar(std::string_view mensaje);
    // Hides the dialog; the click of "Aceptar".
    static void Cerrar();
    // Whether the dialog is showing in the current scene.
    static bool Abierto();

private:
    static void Crear();
    static void Columna(engine::Object& go, int margen, float espacio);

    // Refs: the scene that held the dialog may be unloaded under them.
    static inline engine::Ref<engine::Object> raiz;
    static inline engine::Ref<engine::Label> texto;
    static inline std::shared_ptr<const engine::Font> fuente;
};
