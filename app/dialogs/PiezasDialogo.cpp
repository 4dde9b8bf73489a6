/*
 * Builds the shared parts of the dialogs from engine objects: a canvas root, a backdrop, child
 * rectangles and labels. LienzoModal builds on Lienzo and Texto on Hijo, and callers hang further
 * children on the rectangle they get back. Nothing is remembered between calls; the created
 * objects hold it all.
 */
#include "app/dialogs/PiezasDialogo.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

LayoutRect& PiezasDialogo::Lienzo(const std::string& nombre, int orden) {
    Object& raiz = Object::Create(nombre);
    LayoutRect& rt = raiz.AddComponent<LayoutRect>();
    Canvas& lienzo = raiz.AddComponent<Canvas>();
    lienzo.SetSortingOrder(orden);
    ScreenScaler& escala = raiz.AddComponent<ScreenScaler>();
    escala.SetUiScaleMode(ScreenScaler::ScaleMode::ScaleWithScreenSize);
    escala.SetReferenceResolution({1080, 1920});
    escala.SetScreenMatchMode(ScreenScaler::ScreenMatchMode::MatchWidthOrHeight);
    escala.SetMatchWidthOrHeight(0.5f);
    raiz.AddComponent<Raycaster>();
    return rt;
}

LayoutRect& PiezasDialogo::LienzoModal(const std::string& nombre, int orden) {
    LayoutRect& rt = Lienzo(nombre, orden);
    // Created before the caller adds anything, so the backdrop is the first child and is drawn
    // behind the box that follows.
    LayoutRect& fondo = Hijo("Fondo", rt);
    Estirar(fondo);
    fondo.GetObject().AddComponent<Image>().SetColor({0, 0, 0, 0.65f});
    return rt;
}

LayoutRect& PiezasDialogo::Hijo(const std::string& nombre, LayoutRect& padre) {
    return LayoutRect::CreateChild(nombre, padre);
}

void PiezasDialogo::Estirar(LayoutRect& rt) { rt.Stretch(); }

std::shared_ptr<const Font> PiezasDialogo::FuenteDeLosBotones() {
    // Hidden buttons and labels count too, so a font can be found on a screen whose buttons are
    // still inactive.
    for (Button* boton : Engine::Current().FindObjectsOfType<Button>(Inactive::Include)) {
        const Label* etiqueta = boton->GetObject().GetComponentInChildren<Label>(Inactive::Include);
        if (etiqueta && etiqueta->GetFont()) return etiqueta->GetFont();
    }
    return TextGraphic::DefaultFont();
}

Label& PiezasDialogo::Texto(const std::string& nombre, LayoutRect& padre, float tamano, FontStyle estilo,
                            Color color, Alignment alineacion, const std::shared_ptr<const Font>& fuente) {
    Label& texto = Hijo(nombre, padre).GetObject().AddComponent<Label>();
    if (fuente) texto.SetFont(fuente);
    texto.SetFontSize(tamano);
    texto.SetFontStyle(estilo);
    texto.SetColor(color);
    texto.SetAlignment(alineacion);
    texto.SetWordWrap(true);
    // Touches pass through the words to what lies behind, such as the button whose caption this
    // is.
    texto.SetRaycastTarget(false);
    return texto;
}
