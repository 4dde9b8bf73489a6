#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class Object;
} // namespace engine

// The UI tree as an automation script reads it: every object with its name, active flags,
// components, rectangle (screen pixels from the top-left corner, as in a screenshot), and
// what its widgets show (texts, colours, interactable, toggles on, slider values, a dropdown's
// options and choice).
class ArbolUi {
public:
    ArbolUi() = delete;

    // {"scene": name, "objects": [root, ...]}
    static nlohmann::ordered_json Volcar(const engine::Engine& motor);
    static nlohmann::ordered_json Objeto(const engine::Object& objeto);
    // The first object active in the hierarchy under `raiz` (itself included) whose text is
    // exactly `texto`; nullptr when there is none.
    static const engine::Object* ConTexto(const engine::Object& raiz, std::string_view texto);
    // Whether the dropdown on `objeto` offers an option `opcion`.
    static bool Ofrece(const engine::Object& objeto, std::string_view opcion);
    // Whether an object active in the hierarchy shows a text holding `texto`.
    static bool MuestraTexto(const engine::Engine& motor, std::string_view texto);
};
