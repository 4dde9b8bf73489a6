/*
 * Shifts a header down by the unsafe top band, converted from pixels to canvas units. Awake
 * ensures the rectangle exists before Start positions it.
 */
#include "app/layout/SafeAreaHeader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

namespace {

// The scale of the root canvas above `objeto`: the one that turns canvas units into pixels.
float EscalaDelLienzo(const Object& objeto) {
    const Canvas* raiz = nullptr;
    // There is no early exit: an enabled canvas higher up overwrites the one found before, so the
    // outermost wins.
    for (const Object* o = &objeto; o; o = o->Parent())
        if (const auto* lienzo = o->GetComponent<Canvas>(); lienzo && lienzo->Enabled()) raiz = lienzo;
    return raiz ? raiz->ScaleFactor() : 1.0f;
}

} // namespace

void SafeAreaHeader::Registrar() { ComponentRegistry::Register<SafeAreaHeader>("SafeAreaHeader"); }

float SafeAreaHeader::BandaEnUnidades(const Object& objeto) {
    const Screen& pantalla = Screen::Current();
    const ScreenRect& segura = pantalla.SafeArea();
    const float h = static_cast<float>(pantalla.Height());
    // y + height is the safe area's top edge, measured from the bottom. A screen 2400 high with a
    // safe area from 0 to 2280 and scale 1.5 gives 120 / 1.5 = 80 units.
    return (h - (segura.y + segura.height)) / EscalaDelLienzo(objeto);
}

void SafeAreaHeader::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }

void SafeAreaHeader::AjustarPosicion() {
    LayoutRect* rt = GetComponent<LayoutRect>();
    if (!rt) return;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -BandaEnUnidades(GetObject())});
}
