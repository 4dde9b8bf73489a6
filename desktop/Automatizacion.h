#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/LectorLineas.h"

namespace engine {
class Engine;
class Renderer;
class UiInput;
} // namespace engine
class Bitacora;

// Drives the program from a script: one JSON object per line in, one JSON line out for each.
// Every order has "cmd" (and may carry an "id", echoed in its answer); an answer has "ok" and,
// when false, an "error" in words. A mistake never stops the program: the next line runs.
//
//   {"cmd":"click","path":"Lienzo/Boton"}           a press and release at the object's centre
//   {"cmd":"click","path":"Lista desplegable","text":"Colombia"}  ... of the first object under
//                                                     the path whose text is exactly that
//   {"cmd":"type","text":"ñandú","path":"..."}       types into the focused field (clicked first
//                                                     when a path is given)
//   {"cmd":"key","key":"Enter"}                       Enter, Backspace, Escape, or a tracker key
//   {"cmd":"scroll","path":"Lienzo/Lista","steps":-3}  the mouse wheel over the object's centre;
//                                                     below 0 brings what lies below into view
//   {"cmd":"wait","seconds":1.5} | {"frames":3}
//   {"cmd":"wait","active":"Lienzo/Panel","timeout":10}   until the object is active
//   {"cmd":"wait","text":"Bienvenido","timeout":10}       until a shown text holds it
//   {"cmd":"wait","scene":"Menu Inicio","timeout":10}     until that scene is loaded
//   {"cmd":"wait","option":"Colombia","path":"Registro/.../Lista"}  until the dropdown offers it
//   {"cmd":"track","target":"Nombre"} | {"cmd":"lose","target":"Nombre"}
//   {"cmd":"screenshot","file":"inicio.png"}         into the screenshot folder
//   {"cmd":"tree"} | {"cmd":"tree","path":"Lienzo"}  the UI tree as JSON
//   {"cmd":"log"}                                     the log lines since the last "log"
//   {"cmd":"quit"}
//
// One order runs per frame, so what it did (a scene load, a click) has happened before the
// next one starts. Blank lines and lines starting with '#' are skipped.
class Automatizacion {
public:
    struct Entorno {
        engine::Engine& motor;
        engine::UiInput& entrada;
        engine::Renderer& pintor;
        Bitacora& bitacora;
        std::string carpetaCapturas;
        // A key by name; false when the program knows no such key.
        std::function<bool(const std::string&)> tecla;
        // Tracks (true) or loses an AR target by name; false with `error` when it cannot.
        std::function<bool(const std::string& objetivo, bool rastreado, std::string& error)> rastrear;
    };

    static constexpr double kEsperaPredeterminada = 10;

    Automatizacion(std::unique_ptr<LectorLineas> lector, Entorno entorno, std::ostream& salida);

    // Called once per frame, before the engine's frame.
    void Avanzar();
    bool PidioSalir() const { return salir_; }
    // The script has ended and nothing is waiting.
    bool Terminado() const { return lector_->Terminado() && !espera_; }

private:
    using Json = nlohmann::ordered_json;
    enum class Condicion { Segundos, Fotogramas, Activo, Texto, Escena, Opcion };
    struct Espera {
        Condicion condicion;
        Json orden;
        std::string objetivo;
        std::string camino;
        double inicio = 0;
        double limite = 0;
        uint64_t fotograma = 0;
    };

    void Ejecutar(const Json& orden);
    void Responder(const Json& orden, Json respuesta);
    Json Fallo(const std::string& error) const;

    Json Clic(const Json& orden);
    Json Escribir(const Json& orden);
    Json Tecla(const Json& orden);
    Json Desplazar(const Json& orden);
    Json Esperar(const Json& orden);
    Json Rastrear(const Json& orden, bool rastreado);
    Json Captura(const Json& orden);
    Json Arbol(const Json& orden);
    Json Registro();
    void RevisarEspera();
    bool Cumplida(const Espera& espera) const;
    // Lays out what changed, so rectangles are those a finger would see now.
    void AlDia() const;

    std::unique_ptr<LectorLineas> lector_;
    Entorno entorno_;
    std::ostream& salida_;
    std::optional<Espera> espera_;
    bool salir_ = false;
    bool errorDeLectura_ = false;
};
