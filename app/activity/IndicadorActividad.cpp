/*
 * Draws a ring of eight dots on an overlay canvas and turns it while requests are slow. Crear
 * builds the object tree once and keeps the result in `instancia`; after that Update alone drives
 * it, asking PeticionesEnCurso how long the oldest request has waited, switching the wheel's
 * object on or off and handing Girar a step taken from the clock. The component sits on the root,
 * not on the wheel it hides, so hiding the wheel leaves the root active.
 */
#include "app/activity/IndicadorActividad.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/api/PeticionesEnCurso.h"
#include "app/layout/SafeAreaHeader.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScreenScaler.h"

using namespace engine;

namespace {

constexpr float kLado = 110;
constexpr float kRadio = 34;
constexpr float kPunto = 20;

// A white disc with a soft edge, drawn here so the app ships no picture for it.
std::shared_ptr<const Texture> Disco() {
    // Built on the first call and shared from then on by the backdrop and all the dots, which
    // differ only in size and tint.
    static const auto disco = [] {
        constexpr int n = 64;
        auto t = std::make_shared<Texture>();
        t->width = t->height = n;
        t->rgba.resize(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance from the pixel's centre to the disc's centre, hence the half pixel. The
                // last pixel before the rim fades: at x = 0, y = 31 the distance is about 31.5,
                // coverage about 0.5 and alpha 126. In the corners the clamp gives 0.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - n / 2.0f, static_cast<float>(y) + 0.5f - n / 2.0f);
                const float cobertura = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
                uint8_t* p = &t->rgba[static_cast<size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(cobertura * 255));
            }
        return std::shared_ptr<const Texture>(std::move(t));
    }();
    return disco;
}

Image& Redondel(const std::string& nombre, LayoutRect& padre, Vector2 centro, float lado, Color color) {
    LayoutRect& rt = LayoutRect::CreateChild(nombre, padre);
    rt.SetAnchorMin({0.5f, 0.5f});
    rt.SetAnchorMax({0.5f, 0.5f});
    rt.SetSizeDelta({lado, lado});
    rt.SetAnchoredPosition(centro);
    Image& imagen = rt.GetObject().AddComponent<Image>();
    imagen.SetSprite(Disco());
    imagen.SetColor(color);
    imagen.SetRaycastTarget(false);
    return imagen;
}

} // namespace

IndicadorActividad& IndicadorActividad::Crear() {
    if (instancia) return *instancia;
    Object& raiz = Object::Create("IndicadorActividad");
    raiz.AddComponent<LayoutRect>();
    raiz.AddComponent<Canvas>().SetSortingOrder(OrdenLienzo);
    auto& escala = raiz.AddComponent<ScreenScaler>();
    escala.SetUiScaleMode(ScreenScaler::ScaleMode::ScaleWithScreenSize);
    escala.SetReferenceResolution({1080, 1920});
    escala.SetMatchWidthOrHeight(0.5f);
    // No raycaster: touches go through to the screen below.

    // A band as high as a header, kept clear of the cut-out like one; the wheel at its right.
    LayoutRect& franja = LayoutRect::CreateChild("Franja", *raiz.GetComponent<LayoutRect>());
    franja.SetSizeDelta({0, 190});
    franja.GetObject().AddComponent<SafeAreaHeader>();
    LayoutRect& rueda = LayoutRect::CreateChild("Rueda", franja);
    // Anchors and pivot both lie on the right edge, so the -40 below is the gap between the wheel
    // and the band's right side.
    rueda.SetAnchorMin({1, 0.5f});
    rueda.SetAnchorMax({1, 0.5f});
    rueda.SetPivot({1, 0.5f});
    rueda.SetSizeDelta({kLado, kLado});
    rueda.SetAnchoredPosition({-40, 0});

    IndicadorActividad& indicador = raiz.AddComponent<IndicadorActividad>();
    indicador.rueda = rueda.GetObject();
    Redondel("Fondo", rueda, {0, 0}, kLado, {0, 0, 0, 0.45f});
    for (int i = 0; i < Puntos; ++i) {
        // Starts at a quarter turn and goes down by an eighth of a turn per dot: dot 0 lands at
        // (0, 34) and dot 2 at (34, 0). Girar's tail relies on this order.
        const double angulo = std::numbers::pi / 2 - 2 * std::numbers::pi * i / Puntos;
        const Vector2 centro{kRadio * static_cast<float>(std::cos(angulo)), kRadio * static_cast<float>(std::sin(angulo))};
        indicador.puntos[static_cast<size_t>(i)] = Redondel("Punto" + std::to_string(i), rueda, centro, kPunto, Color::White());
    }
    rueda.GetObject().SetActive(false);
    raiz.MarkPersistent();
    instancia = indicador;
    return indicador;
}

bool IndicadorActividad::Visible() const { return rueda && rueda->ActiveInHierarchy(); }

void IndicadorActividad::Update() {
    if (!rueda) return;
    const double ahora = Engine::Current().Time();
    const bool ver = PeticionesEnCurso::SegundosDeLaMasAntigua(ahora) > Demora;
    // The state is set only when it differs, not on every frame.
    if (ver != rueda->ActiveSelf()) rueda->SetActive(ver);
    // Ten steps a second around the ring; only a new step is drawn.
    if (ver) Girar(static_cast<int>(std::fmod(ahora * 10, Puntos)));
}

// `fase` starts at -1, which no step equals, so the first call always paints. Adding Puntos keeps
// the remainder from going negative: with step 2, dot 1 is 1 behind and gets alpha 0.75, while dot
// 3 is 7 behind and stays at the floor of 0.2.
void IndicadorActividad::Girar(int nueva) {
    if (nueva == fase) return;
    fase = nueva;
    for (int i = 0; i < Puntos; ++i) {
        // The lit dot, and a tail fading behind it.
        const int atras = (fase - i + Puntos) % Puntos;
        if (Image* punto = puntos[static_cast<size_t>(i)].Get())
            punto->SetColor({1, 1, 1, std::max(0.2f, 1.0f - 0.25f * static_cast<float>(atras))});
    }
}
