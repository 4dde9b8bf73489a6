/*
 * Shifts the part once, at start, and leaves it alone without a rect or a positive band.
 */
#include "app/ui/BajoEncabezado.h"

#include "app/ui/SafeAreaHeader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

void BajoEncabezado::Registrar() { ComponentRegistry::Register<BajoEncabezado>("BajoEncabezado"); }

void BajoEncabezado::Start() {
    LayoutRect* rt = GetComponent<LayoutRect>();
    if (!rt) return;
    const float banda = SafeAreaHeader::BandaEnUnidades(GetObject());
    if (banda <= 0) return;
    // Equal vertical anchors mean fixed height; otherwise only the top edge drops: offset -100,
    // band 40, gives -140.
    if (rt->AnchorMin().y == rt->AnchorMax().y) {
        rt->SetAnchoredPosition(rt->AnchoredPosition() - Vector2{0, banda});
    } else {
        rt->SetOffsetMax(rt->OffsetMax() - Vector2{0, banda});
    }
}
