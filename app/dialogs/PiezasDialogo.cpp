#include "app/dialogs/PiezasDialogo.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

RectTransform& PiezasDialogo::LienzoModal(const std::string& nombre, int orden) {
    Object& raiz = Object::Create(nombre);
    RectTransform& rt = raiz.AddComponent<RectTransform>();
    Canvas& lienzo = raiz.AddComponent<Canvas>();
    lienzo.SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    lienzo.SetSortingOrder(orden);
    CanvasScaler& escala = raiz.AddComponent<CanvasScaler>();
    escala.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    escala.SetReferenceResolution({1080, 1920});
    escala.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    escala.SetMatchWidthOrHeight(0.5f);
    raiz.AddComponent<GraphicRaycaster>();

    RectTransform& fondo = Hijo("Fondo", rt);
    Estirar(fondo);
    fondo.GetObject().AddComponent<Image>().SetColor({0, 0, 0, 0.65f});
    return rt;
}

RectTransform& PiezasDialogo::Hijo(const std::string& nombre, RectTransform& padre) {
    return Object::Create(nombre, &padre.GetObject()).AddComponent<RectTransform>();
}

void PiezasDialogo::Estirar(RectTransform& rt) {
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

std::shared_ptr<const Font> PiezasDialogo::FuenteDeLosBotones() {
    for (Button* boton : Engine::Current().FindObjectsOfType<Button>(Inactive::Include)) {
        const Label* etiqueta = boton->GetObject().GetComponentInChildren<Label>(Inactive::Include);
        if (etiqueta && etiqueta->GetFont()) return etiqueta->GetFont();
    }
    return Label::DefaultFont();
}

Label& PiezasDialogo::Texto(const std::string& nombre, RectTransform& padre, float tamano, FontStyle estilo,
                            Color color, Alignment alineacion, const std::shared_ptr<const Font>& fuente) {
    Label& texto = Hijo(nombre, padre).GetObject().AddComponent<Label>();
    if (fuente) texto.SetFont(fuente);
    texto.SetFontSize(tamano);
    texto.SetFontStyle(estilo);
    texto.SetColor(color);
    texto.SetAlignment(alineacion);
    texto.SetWordWrap(true);
    texto.SetRaycastTarget(false);
    return texto;
}
