/*
 * Shows one shared button that starts and stops the reading of a story, built in code the first
 * time it is asked for. Screens go through the static Mostrar and Ocultar; Mostrar stores the
 * text, has Ubicar place the button and Refrescar paint it. LectorVoz owns the speech state, so a
 * tap just tells it to read or stop, and Update watches for a reading that ends by itself.
 */
#include "app/ar/ControlVoz.h"

#include "app/ar/LectorVoz.h"
#include "app/dialogs/PiezasDialogo.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiAssets.h"

using namespace engine;

namespace {

constexpr int kOrden = 900;
constexpr Vector2 kTamanoAncho{600, 130};
constexpr Vector2 kTamanoCompacto{210, 140};
constexpr Vector2 kPosicionAncha{0, 150};
constexpr float kSeparacion = 18;
// The radius of the app's buttons, through the nine-slice frame the project draws.
constexpr const char* kMarcoRedondeado = "ui/redondeado-24.png";
constexpr int kRadio = 24;

} // namespace

ControlVoz& ControlVoz::Obtener() {
    if (!instancia) Crear();
    return *instancia;
}

void ControlVoz::Crear() {
    LayoutRect& raiz = PiezasDialogo::Lienzo("ControlVoz", kOrden);
    ControlVoz& control = raiz.GetObject().AddComponent<ControlVoz>();
    instancia = control;

    LayoutRect& rtBoton = LayoutRect::CreateChild("BotonEscuchar", raiz);
    // Pivot and anchors share the bottom centre, so kPosicionAncha puts the lower edge 150 units
    // above the canvas's bottom.
    rtBoton.SetPivot({0.5f, 0});
    rtBoton.SetAnchorMin({0.5f, 0});
    rtBoton.SetAnchorMax({0.5f, 0});
    rtBoton.SetAnchoredPosition(kPosicionAncha);
    rtBoton.SetSizeDelta(kTamanoAncho);
    Object& objetoBoton = rtBoton.GetObject();
    control.fondo = objetoBoton.AddComponent<Image>();
    control.fondo->SetColor(verdeOscuro);
    objetoBoton.AddComponent<Button>().OnClick().AddListener(control, [c = &control] { c->AlTocar(); });

    LayoutRect& rtTexto = LayoutRect::CreateChild("Texto", rtBoton);
    rtTexto.Stretch();
    Label& rotulo = rtTexto.GetObject().AddComponent<Label>();
    if (auto fuente = FuenteDeLosBotones()) rotulo.SetFont(fuente);
    rotulo.SetFontSize(46);
    rotulo.SetFontStyle(FontStyle::Bold);
    rotulo.SetColor({1, 1, 1, 1});
    rotulo.SetAlignment(Alignment::MiddleCenter);
    rotulo.SetRaycastTarget(false);
    control.etiqueta = rotulo;

    control.boton = objetoBoton;
    objetoBoton.SetActive(false);
}

std::shared_ptr<const Font> ControlVoz::FuenteDeLosBotones() { return PiezasDialogo::FuenteDeLosBotones(); }

void ControlVoz::Mostrar(std::string_view texto, bool leerYa, LayoutRect* junto) {
    ControlVoz& control = Obtener();
    control.texto = std::string(texto);
    if (!control.boton) return;
    control.boton->SetActive(!control.texto.empty());
    if (control.texto.empty()) {
        LectorVoz::Detener();
        return;
    }
    control.Ubicar(junto);
    // The speech engine starts while the button is on screen, before the first tap.
    LectorVoz::Obtener();
    if (leerYa) LectorVoz::Leer(control.texto);
    // Comes last, because Leer has set the speaking state by then and the label must offer to stop
    // at once.
    control.Refrescar();
}

void ControlVoz::Ocultar() {
    ControlVoz* control = instancia.Get();
    if (!control || !control->boton) return;
    LectorVoz::Detener();
    control->boton->SetActive(false);
}

std::string ControlVoz::TextoActual() { return instancia ? instancia->texto : ""; }

void ControlVoz::Ubicar(LayoutRect* junto) {
    compacto = junto != nullptr;
    if (fondo) {
        // Beside a picture it is one of the panel's buttons; the wide bar is a plain rectangle.
        const TextureBorder radio{kRadio, kRadio, kRadio, kRadio};
        fondo->SetSprite(compacto ? UiAssets::Picture(UiAssets::Resolve(kMarcoRedondeado), radio) : nullptr);
        fondo->SetType(compacto ? Image::Type::Sliced : Image::Type::Simple);
    }
    LayoutRect& rt = *boton->GetComponent<LayoutRect>();
    if (compacto) {
        Object* padre = junto->GetObject().Parent();
        rt.SetParent(padre, false);
        boton->SetAsLastSibling();
        rt.SetAnchorMin({0.5f, 0.5f});
        rt.SetAnchorMax({0.5f, 0.5f});
        // The pivot is the button's top left corner, so it grows right and down from the point set
        // below.
        rt.SetPivot({0, 1});
        rt.SetSizeDelta(kTamanoCompacto);
        const Vector2 esquinaSuperiorDerecha = junto->GetWorldCorners()[2];
        const LayoutRect* rtPadre = padre ? padre->GetComponent<LayoutRect>() : nullptr;
        // The position below is in world units, so the gap is converted from the parent's units:
        // under a parent scaled by 2, the 18 become 36.
        const Vector2 separacion = rtPadre ? rtPadre->TransformVector({kSeparacion, 0}) : Vector2{kSeparacion, 0};
        rt.SetWorldPosition(esquinaSuperiorDerecha + separacion);
        return;
    }
    // Back from a panel to the canvas; the layout values below are set again because the compact
    // placement changed them.
    if (boton->Parent() != &GetObject()) rt.SetParent(&GetObject(), false);
    rt.SetPivot({0.5f, 0});
    rt.SetAnchorMin({0.5f, 0});
    rt.SetAnchorMax({0.5f, 0});
    rt.SetAnchoredPosition(kPosicionAncha);
    rt.SetSizeDelta(kTamanoAncho);
}

void ControlVoz::Refrescar() {
    if (!boton) return;
    // Remembers what was painted; Update compares against it and repaints just on a change.
    estabaHablando = LectorVoz::Hablando();
    if (etiqueta) {
        if (compacto) etiqueta->SetText(estabaHablando ? "Detener" : "Escuchar\nhistoria");
        else etiqueta->SetText(estabaHablando ? "Detener la lectura" : "Escuchar la historia");
        etiqueta->SetFontSize(compacto ? 36 : 46);
    }
    if (fondo) fondo->SetColor(estabaHablando ? rojoOscuro : verdeOscuro);
}

void ControlVoz::AlTocar() {
    if (LectorVoz::Hablando()) LectorVoz::Detener();
    else LectorVoz::Leer(texto);
    Refrescar();
}

void ControlVoz::Update() {
    // LectorVoz drops its speaking state by itself when the voice falls silent and sends no
    // notice, so it is polled. A hidden button is skipped, as Mostrar repaints it.
    if (boton && boton->ActiveSelf() && LectorVoz::Hablando() != estabaHablando) Refrescar();
}

void ControlVoz::OnDestroy() {
    // A control that is not the registered one must not silence or unregister the current one.
    if (instancia.Get() != this) return;
    // Leaving the scene stops the reading.
    LectorVoz::Detener();
    // Moved beside a picture, the button would otherwise outlive its owner.
    if (boton && boton->Parent() != &GetObject()) Object::Destroy(*boton);
    instancia.Reset();
}
