/*
 * Runs a script of JSON commands against the live application and writes one JSON answer line for
 * each. Avanzar is the entry point: a call either checks the wait in progress or takes at most one
 * command, which Ejecutar passes to its handler and Responder answers. Handlers return their
 * result as JSON, with Fallo building the failures, and act through the engine, input, painter and
 * log held in entorno_. A "wait" is the exception: it leaves its state in espera_, holds back the
 * commands behind it, and is answered by a later call.
 */
#include "desktop/Automatizacion.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "desktop/ArbolUi.h"
#include "desktop/Bitacora.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// A screenshot's file name: letters, digits, '.', '-' and '_', not starting with '.', so a
// script can never write outside the screenshot folder.
bool EsNombreDeArchivo(const std::string& nombre) {
    // The length limit counts the ".png" too, as Captura adds it before asking.
    if (nombre.empty() || nombre.front() == '.' || nombre.size() > 200) return false;
    // unsigned char matters: std::isalnum is undefined for negative values, which the bytes of
    // accented letters can be in a plain char.
    for (unsigned char c : nombre)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// A missing key and a value that isn't a string both come back as "", so callers test for empty
// alone. `orden` has to be an object, which Avanzar checks before any handler runs.
std::string Texto(const json& orden, const char* clave) {
    const auto it = orden.find(clave);
    return it != orden.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Climbs from the object to its root, putting each parent in front: a "Texto" in "Boton" in "Menu"
// gives "Menu/Boton/Texto".
std::string Camino(const Object& objeto) {
    std::string camino = objeto.Name();
    for (const Object* o = objeto.Parent(); o; o = o->Parent()) camino = o->Name() + "/" + camino;
    return camino;
}

} // namespace

// The reader is owned from here on, but the output stream is only referenced and has to outlive
// this object.
Automatizacion::Automatizacion(std::unique_ptr<LectorLineas> lector, Entorno entorno, std::ostream& salida)
    : lector_(std::move(lector)), entorno_(std::move(entorno)), salida_(salida) {}

void Automatizacion::Avanzar() {
    // The exchange lets a reading error be reported once, though the reader may go on returning it
    // in later calls.
    if (!lector_->Error().empty() && !std::exchange(errorDeLectura_, true))
        salida_ << Fallo(lector_->Error()).dump() << std::endl;
    // While a wait is pending no line is read, so later commands see the state that the script
    // waited for.
    if (espera_) {
        RevisarEspera();
        return;
    }
    while (!salir_) {
        std::optional<std::string> linea = lector_->Siguiente();
        // No line to take now: the next call asks again.
        if (!linea) return;
        const auto primero = linea->find_first_not_of(" \t");
        // Blank lines and # comments don't use up the call; the loop goes straight to the next
        // line.
        if (primero == std::string::npos || (*linea)[primero] == '#') continue;
        // With exceptions off, bad JSON gives a discarded value, which is not an object. It
        // therefore fails in the same way as valid JSON of another kind, such as an array or a
        // number.
        const json orden = json::parse(*linea, nullptr, false);
        if (!orden.is_object()) {
            salida_ << Fallo("Línea no válida (se espera un objeto JSON): " + linea->substr(0, 200)).dump()
                    << std::endl;
            return;
        }
        Ejecutar(orden);
        return;
    }
}

json Automatizacion::Fallo(const std::string& error) const { return {{"ok", false}, {"error", error}}; }


// "ok" is set to true first and then overwritten by whatever the handler returned, so a Fallo
// turns it to false. A null result leaves the bare success. The "id", if given, is echoed so that
// the script can pair answers with commands: a failed click with id 7 answers cmd "click", id 7,
// ok false and the error.
void Automatizacion::Responder(const json& orden, json respuesta) {
    json r = {{"cmd", orden.value("cmd", json())}};
    if (orden.contains("id")) r["id"] = orden["id"];
    r["ok"] = true;
    if (respuesta.is_object()) r.update(respuesta);
    // Invalid UTF-8 in a text is replaced instead of making dump throw, and endl flushes so that a
    // script waiting on the answer gets it at once.
    salida_ << r.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

void Automatizacion::Ejecutar(const json& orden) {
    const std::string cmd = Texto(orden, "cmd");
    // Stays null for "quit" alone. The check after the chain tests for null first because value()
    // throws on anything but an object.
    json respuesta;
    if (cmd == "click") respuesta = Clic(orden);
    else if (cmd == "type") respuesta = Escribir(orden);
    else if (cmd == "key") respuesta = Tecla(orden);
    else if (cmd == "scroll") respuesta = Desplazar(orden);
    else if (cmd == "wait") respuesta = Esperar(orden);
    else if (cmd == "track") respuesta = Rastrear(orden, true);
    else if (cmd == "lose") respuesta = Rastrear(orden, false);
    else if (cmd == "screenshot") respuesta = Captura(orden);
    else if (cmd == "tree") respuesta = Arbol(orden);
    else if (cmd == "log") respuesta = Registro();
    else if (cmd == "quit") salir_ = true;
    else respuesta = Fallo(cmd.empty() ? "Falta \"cmd\" en la orden" : "Orden desconocida: " + cmd);
    // A wait answers when it ends.
    if (!respuesta.is_null() && respuesta.value("esperando", false)) return;
    Responder(orden, std::move(respuesta));
}

// Handlers call this before using rectangles or pixels, so that changes made since the last layout
// are taken in. Without it a click could aim at where an object used to be.
void Automatizacion::AlDia() const {
    Canvas::RefreshAll();
    LayoutSystem::RunPending();
}

json Automatizacion::Clic(const json& orden) {
    const std::string camino = Texto(orden, "path");
    if (camino.empty()) return Fallo("Falta \"path\": el camino del objeto que se pulsa");
    const Object* objeto = entorno_.motor.Find(camino);
    if (!objeto) return Fallo("No existe el objeto " + camino + " en la escena " + entorno_.motor.ActiveSceneName());
    if (!objeto->ActiveInHierarchy()) return Fallo("El objeto " + camino + " no está activo");
    // Only a "click" uses "text" to pick an object under the path. Escribir calls this method with
    // its own command, where "text" is what gets typed and must not be searched for.
    if (const std::string texto = Texto(orden, "text"); !texto.empty() && orden.value("cmd", "") == "click") {
        objeto = ArbolUi::ConTexto(*objeto, texto);
        if (!objeto) return Fallo("Nada bajo " + camino + " muestra \"" + texto + "\"");
    }
    const auto* rt = objeto->GetComponent<LayoutRect>();
    if (!rt) return Fallo("El objeto " + camino + " no tiene rectángulo en pantalla");
    AlDia();
    const Vector2 centro = rt->WorldRect().Center();
    entorno_.entrada.Click(centro);
    // World y grows upwards while the answer counts from the top, as a screenshot does: on a
    // screen 1920 high, a centre at y = 1800 is reported as 120. A covered object still answers
    // ok, so a script has to compare "hit" to notice.
    json respuesta = {{"x", centro.x}, {"y", static_cast<float>(Screen::Current().Height()) - centro.y}};
    // What the finger lands on: the object itself, or whatever covers it.
    if (const Graphic* tocado = UiRaycast::TopmostAt(centro)) respuesta["hit"] = Camino(tocado->GetObject());
    return respuesta;
}

json Automatizacion::Desplazar(const json& orden) {
    if (!orden.contains("steps") || !orden["steps"].is_number()) return Fallo("Falta \"steps\": los pasos de la rueda");
    const std::string camino = Texto(orden, "path");
    const Object* objeto = entorno_.motor.Find(camino);
    if (!objeto || !objeto->ActiveInHierarchy()) return Fallo("No hay un objeto activo " + camino + " en la escena");
    const auto* rt = objeto->GetComponent<LayoutRect>();
    if (!rt) return Fallo("El objeto " + camino + " no tiene rectángulo en pantalla");
    AlDia();
    entorno_.entrada.Wheel(rt->WorldRect().Center(), {0, orden["steps"].get<float>()});
    return json::object();
}

json Automatizacion::Escribir(const json& orden) {
    if (!orden.contains("text") || !orden["text"].is_string()) return Fallo("Falta \"text\": el texto que se escribe");
    if (orden.contains("path")) {
        // Clicking the field is what gives it the focus, so it comes before the typing. Clic puts
        // "ok" only in its failures, hence the default of true.
        json clic = Clic(orden);
        if (!clic.value("ok", true)) return clic;
    } else if (!InputField::Focused()) {
        return Fallo("Ningún campo tiene el foco; indique \"path\"");
    }
    entorno_.entrada.Type(orden["text"].get<std::string>());
    return json::object();
}

json Automatizacion::Tecla(const json& orden) {
    const std::string tecla = Texto(orden, "key");
    if (tecla.empty()) return Fallo("Falta \"key\"");
    // An environment with no key handler answers as for an unknown key.
    if (!entorno_.tecla || !entorno_.tecla(tecla)) return Fallo("Tecla desconocida: " + tecla);
    return json::object();
}

// Only records the wait and returns the "esperando" mark, which tells Ejecutar not to answer yet.
// RevisarEspera does so on a later call.
json Automatizacion::Esperar(const json& orden) {
    Espera espera;
    espera.orden = orden;
    espera.inicio = entorno_.motor.Time();
    const auto numero = [&](const char* clave, double predeterminado) {
        const auto it = orden.find(clave);
        return it != orden.end() && it->is_number() ? it->get<double>() : predeterminado;
    };
    espera.limite = espera.inicio + numero("timeout", kEsperaPredeterminada);
    // The first key found decides, in the order seconds, frames, active, text, scene, option: a
    // command with both "seconds" and "text" just waits out the time. For seconds, `limite` is the
    // moment of success and "timeout" has no effect.
    if (orden.contains("seconds")) {
        espera.condicion = Condicion::Segundos;
        espera.limite = espera.inicio + numero("seconds", 0);
    } else if (orden.contains("frames")) {
        espera.condicion = Condicion::Fotogramas;
        // Negative counts become 0 before the cast, since converting a negative double to an
        // unsigned type is undefined. At frame 100, "frames": 5 waits for frame 105.
        espera.fotograma = entorno_.motor.FrameCount() + static_cast<uint64_t>(std::max(0.0, numero("frames", 1)));
    } else if (!(espera.objetivo = Texto(orden, "active")).empty()) {
        espera.condicion = Condicion::Activo;
    } else if (!(espera.objetivo = Texto(orden, "text")).empty()) {
        espera.condicion = Condicion::Texto;
    } else if (!(espera.objetivo = Texto(orden, "scene")).empty()) {
        espera.condicion = Condicion::Escena;
    } else if (!(espera.objetivo = Texto(orden, "option")).empty()) {
        espera.condicion = Condicion::Opcion;
        // The path isn't checked here: while no object has it the condition is simply unmet, and
        // the wait can run to its timeout.
        espera.camino = Texto(orden, "path");
    } else {
        return Fallo("\"wait\" necesita seconds, frames, active, text, scene u option");
    }
    espera_ = std::move(espera);
    return {{"esperando", true}};
}

// Objects are looked up by path on each check and no pointer is kept, because they may appear or
// be destroyed during the wait.
bool Automatizacion::Cumplida(const Espera& espera) const {
    const Engine& motor = entorno_.motor;
    switch (espera.condicion) {
    case Condicion::Segundos:
        return motor.Time() >= espera.limite;
    case Condicion::Fotogramas:
        return motor.FrameCount() >= espera.fotograma;
    case Condicion::Activo: {
        const Object* o = motor.Find(espera.objetivo);
        return o && o->ActiveInHierarchy();
    }
    case Condicion::Texto:
        return ArbolUi::MuestraTexto(motor, espera.objetivo);
    case Condicion::Escena:
        // The name alone isn't enough: with another scene pending, the active one is about to be
        // replaced.
        return motor.ActiveSceneName() == espera.objetivo && motor.PendingSceneName().empty();
    case Condicion::Opcion: {
        const Object* o = motor.Find(espera.camino);
        return o && ArbolUi::Ofrece(*o, espera.objetivo);
    }
    }
    return false;
}

void Automatizacion::RevisarEspera() {
    const double transcurrido = entorno_.motor.Time() - espera_->inicio;
    // Tested before the deadline, so a condition met on the very call where time runs out counts
    // as success. Waits for frames have no deadline at all.
    if (Cumplida(*espera_)) {
        // Answer first, reset after: the command being answered lives inside espera_.
        Responder(espera_->orden, {{"waited", transcurrido}});
        espera_.reset();
    } else if (espera_->condicion != Condicion::Fotogramas && entorno_.motor.Time() >= espera_->limite) {
        Responder(espera_->orden, Fallo("Tiempo agotado tras " + std::to_string(transcurrido) + " s esperando " +
                                        espera_->objetivo + " (escena " + entorno_.motor.ActiveSceneName() + ")"));
        espera_.reset();
    }
}

json Automatizacion::Rastrear(const json& orden, bool rastreado) {
    const std::string objetivo = Texto(orden, "target");
    if (objetivo.empty()) return Fallo("Falta \"target\": el nombre del objetivo RA");
    // Stands when there is no tracking handler, or when the handler fails without writing a reason
    // of its own.
    std::string error = "El seguimiento de objetivos RA no está disponible";
    if (!entorno_.rastrear || !entorno_.rastrear(objetivo, rastreado, error)) return Fallo(error);
    return json::object();
}

json Automatizacion::Captura(const json& orden) {
    std::string nombre = Texto(orden, "file");
    // An empty name becomes ".png", which the check below then refuses for its leading dot.
    if (!nombre.ends_with(".png")) nombre += ".png";
    if (!EsNombreDeArchivo(nombre))
        return Fallo("Nombre de captura no válido (letras, cifras, '.', '-' y '_'): " + Texto(orden, "file"));
    AlDia();
    const std::filesystem::path ruta = std::filesystem::path(entorno_.carpetaCapturas) / nombre;
    if (!entorno_.pintor.SavePng(ruta.string())) return Fallo("No se pudo escribir la captura " + ruta.string());
    return {{"file", ruta.string()}};
}

// Without a path the whole scene is returned, otherwise just that object's subtree. Unlike a
// click, it accepts inactive objects.
json Automatizacion::Arbol(const json& orden) {
    AlDia();
    const std::string camino = Texto(orden, "path");
    if (camino.empty()) return {{"tree", ArbolUi::Volcar(entorno_.motor)}};
    const Object* objeto = entorno_.motor.Find(camino);
    if (!objeto) return Fallo("No existe el objeto " + camino);
    return {{"tree", ArbolUi::Objeto(*objeto)}};
}

json Automatizacion::Registro() {
    // Starts as an array so that an empty log answers [] and not null.
    json lineas = json::array();
    for (const Bitacora::Linea& l : entorno_.bitacora.Nuevas())
        lineas.push_back({{"level", Bitacora::NombreNivel(l.nivel)}, {"message", l.mensaje}});
    return {{"log", std::move(lineas)}};
}
