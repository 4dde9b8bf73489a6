/*
 * Lowers the top edge of a content rectangle once, by the header's height plus the band above it.
 */
#include "app/layout/BajoEncabezado.h"

#include "app/layout/SafeAreaHeader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

void BajoEncabezado::Registrar() {
    ComponentRegistry::Register<BajoEncabezado>("BajoEncabezado").Field("encabezado", &BajoEncabezado::encabezado);
}

void BajoEncabezado::Start() {
    LayoutRect* rt = GetComponent<LayoutRect>();
    if (!rt || !encabezado) {
        Log::Warning("BajoEncabezado en '" + GetObject().Name() + "' sin rectángulo o sin encabezado.");
        return;
    }
    // SizeDelta().y equals the bar's height only while its anchors share one y. A height of 150
    // and a band of 40 give a top offset of -190.
    const float borde = encabezado->SizeDelta().y + SafeAreaHeader::BandaEnUnidades(GetObject());
    rt->SetOffsetMax({rt->OffsetMax().x, -borde});
}
