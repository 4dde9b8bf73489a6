/*
 * Turns the live object tree into JSON and answers questions about the texts and options it holds.
 * Volcar calls Objeto for each root, and Objeto calls itself for each child, letting every
 * component add its widget values to the node of its object. The dump includes inactive objects,
 * while the text searches walk only active ones. Nothing here runs a layout, so a caller that
 * needs current rectangles must bring it up to date first.
 */
#include "desktop/ArbolUi.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// World coordinates grow upwards and the output grows downwards, so the top edge is what gets
// flipped: on a screen 1920 high, a rectangle from y 100 to 300 gets y = 1920 - 300 = 1620 and h =
// 200.
json Rectangulo(const LayoutRect& rt) {
    const Rect r = rt.WorldRect();
    const float alto = static_cast<float>(Screen::Current().Height());
    return {{"x", r.min.x}, {"y", alto - r.Max().y}, {"w", r.Width()}, {"h", r.Height()}};
}

// A password is shown as the field shows it, never in clear.
std::string TextoDelCampo(const InputField& campo) {
    if (campo.GetContentType() != InputField::ContentType::Password) return campo.GetText();
    std::string oculto;
    // One asterisk per code point, not per byte: UTF-8 continuation bytes have the form 10xxxxxx
    // and are skipped. "ñu" is three bytes and gives two asterisks.
    for (unsigned char c : campo.GetText())
        if ((c & 0xC0) != 0x80) oculto += '*';
    return oculto;
}

// Called for each component of an object with the same node, so components share keys: if two of
// them write "text", "color" or "value", the later one wins. The casts are separate tests, not
// alternatives, because one component can be several of these types.
void Widgets(const Component& c, json& nodo) {
    if (const auto* texto = dynamic_cast<const TextGraphic*>(&c)) nodo["text"] = texto->GetText();
    if (const auto* campo = dynamic_cast<const InputField*>(&c)) nodo["text"] = TextoDelCampo(*campo);
    if (const auto* grafico = dynamic_cast<const Graphic*>(&c)) {
        const Color k = grafico->GetColor();
        nodo["color"] = {k.r, k.g, k.b, k.a};
    }
    if (const auto* control = dynamic_cast<const Selectable*>(&c)) nodo["interactable"] = control->IsInteractable();
    if (const auto* toggle = dynamic_cast<const Toggle*>(&c)) nodo["isOn"] = toggle->IsOn();
    if (const auto* slider = dynamic_cast<const Slider*>(&c)) nodo["value"] = slider->Value();
    if (const auto* lista = dynamic_cast<const Dropdown*>(&c)) {
        json opciones = json::array();
        for (const DropdownOption& o : lista->Options()) opciones.push_back(o.text);
        nodo["options"] = std::move(opciones);
        nodo["value"] = lista->Value();
    }
}

// The callback returns false to stop the walk at the first match, and Walk then returns false too,
// hence the negation. Disabled components are passed over, and an empty `texto` matches the first
// enabled text.
bool Muestra(const Object& objeto, std::string_view texto) {
    return !objeto.Walk(Inactive::Exclude, [&](const Object& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            const Component& c = o.ComponentAt(i);
            if (!c.Enabled()) continue;
            const std::string* mostrado = nullptr;
            if (const auto* t = dynamic_cast<const TextGraphic*>(&c)) mostrado = &t->GetText();
            if (mostrado && mostrado->find(texto) != std::string::npos) return false;
        }
        return true;
    });
}

} // namespace

json ArbolUi::Objeto(const Object& objeto) {
    json nodo = {{"name", objeto.Name()}, {"active", objeto.ActiveSelf()},
                 {"activeInHierarchy", objeto.ActiveInHierarchy()}};
    json componentes = json::array();
    for (size_t i = 0; i < objeto.ComponentCount(); ++i) {
        const Component& c = objeto.ComponentAt(i);
        // A component with no registered type is left out of the names, yet its widget values are
        // still written.
        if (const ComponentType* tipo = ComponentRegistry::Find(c)) componentes.push_back(tipo->name);
        Widgets(c, nodo);
    }
    // Added after the loop because ordered_json keeps insertion order: the widget values come
    // before the component names, and the children come last.
    nodo["components"] = std::move(componentes);
    // An object without a LayoutRect has no "rect" key at all, rather than an empty one.
    if (const auto* rt = objeto.GetComponent<LayoutRect>()) nodo["rect"] = Rectangulo(*rt);
    json hijos = json::array();
    for (size_t i = 0; i < objeto.ChildCount(); ++i) hijos.push_back(Objeto(objeto.Child(i)));
    nodo["children"] = std::move(hijos);
    return nodo;
}

json ArbolUi::Volcar(const Engine& motor) {
    json raices = json::array();
    for (size_t i = 0; i < motor.RootCount(); ++i) raices.push_back(Objeto(motor.RootAt(i)));
    return {{"scene", motor.ActiveSceneName()}, {"objects", std::move(raices)}};
}

const Object* ArbolUi::ConTexto(const Object& raiz, std::string_view texto) {
    const Object* hallado = nullptr;
    raiz.Walk(Inactive::Exclude, [&](const Object& o) {
        const auto* t = o.GetComponent<TextGraphic>();
        // The rectangle is required because the caller clicks at its centre; a matching text
        // without one is passed over and the walk goes on.
        if (t && t->Enabled() && t->GetText() == texto && o.GetComponent<LayoutRect>()) hallado = &o;
        return hallado == nullptr;
    });
    return hallado;
}

// An object without a dropdown counts as not offering the option, so a wait on it simply goes on.
bool ArbolUi::Ofrece(const Object& objeto, std::string_view opcion) {
    const auto* lista = objeto.GetComponent<Dropdown>();
    if (!lista) return false;
    for (const DropdownOption& o : lista->Options())
        if (o.text == opcion) return true;
    return false;
}

bool ArbolUi::MuestraTexto(const Engine& motor, std::string_view texto) {
    for (size_t i = 0; i < motor.RootCount(); ++i)
        if (Muestra(motor.RootAt(i), texto)) return true;
    return false;
}
