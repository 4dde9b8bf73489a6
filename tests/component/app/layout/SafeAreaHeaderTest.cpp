// The header bar hangs below the unsafe band at the top of the screen, on every profile and at
// every canvas scale.
#include <gmock/gmock.h>

#include <cmath>

#include "app/layout/BajoEncabezado.h"
#include "app/layout/SafeAreaHeader.h"
#include "engine/ui/Canvas.h"
#include "tests/support/Escenario.h"

using namespace engine;

namespace {

class SafeAreaHeaderTest : public Escenario {
protected:
    // A header 190 high, placed by the scene at the bottom left of its canvas with a width of its
    // own, so every value the component sets shows.
    LayoutRect& Encabezado(bool escalado) {
        LayoutRect& lienzo = Lienzo("Lienzo", escalado);
        LayoutRect& rt = Hijo("Encabezado", lienzo);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({30, 40});
        rt.SetSizeDelta({-20, 190});
        rt.GetObject().AddComponent<SafeAreaHeader>();
        Paso();
        return rt;
    }
};

struct Caso {
    DeviceProfile perfil;
    bool escalado;
    float posicionY;  // the anchored position the header ends at
};

TEST_F(SafeAreaHeaderTest, HangsFromTheTopBelowTheBandInCanvasUnits) {
    const Caso casos[] = {
        // No cut-out, or a bottom inset only: flush with the top.
        {DeviceProfile::Plain1080x1920(), false, 0},
        {DeviceProfile::Plain1080x1920(), true, 0},
        {DeviceProfile::WithInsets("abajo", 1080, 1920, 0, 60), false, 0},
        {DeviceProfile::WithInsets("abajo", 1080, 1920, 0, 60), true, 0},
        // At a scale of 1 the band goes in as it is.
        {DeviceProfile::Notch1080x2400(), false, -80},
        {DeviceProfile::Insets1080x2340(), false, -90},
        {DeviceProfile::Notch720x1600(), false, -60},
        // Scaled with the screen, the band is divided by the canvas's scale.
        {DeviceProfile::Notch1080x2400(), true, -80 / std::sqrt(2400.0f / 1920)},
        {DeviceProfile::Insets1080x2340(), true, -90 / std::sqrt(2340.0f / 1920)},
        {DeviceProfile::Notch720x1600(), true, -60 / std::sqrt((720.0f / 1080) * (1600.0f / 1920))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.perfil.name + (c.escalado ? " escalado" : " a escala 1"));
        Screen::Use(c.perfil);
        LayoutRect& rt = Encabezado(c.escalado);
        EXPECT_EQ(rt.AnchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(rt.AnchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(rt.Pivot(), (Vector2{0.5f, 1}));
        EXPECT_EQ(rt.AnchoredPosition().x, 0);
        EXPECT_NEAR(rt.AnchoredPosition().y, c.posicionY, 1e-3);
        // The scene's size stays: 190 high, the parent's width less 20.
        EXPECT_EQ(rt.SizeDelta(), (Vector2{-20, 190}));
        // On screen the bar's top edge is the safe area's top, in pixels.
        const Rect enPantalla = rt.WorldRect();
        EXPECT_NEAR(enPantalla.Max().y, c.perfil.safeArea.Top(), 0.05);
        const float escala = motor.FindRoot("Lienzo")->GetComponent<Canvas>()->ScaleFactor();
        EXPECT_NEAR(enPantalla.Width(), static_cast<float>(c.perfil.width) - 20 * escala, 0.05);
        Object::Destroy(*motor.FindRoot("Lienzo"));
        motor.FlushDestroys();
    }
}

TEST_F(SafeAreaHeaderTest, AdjustsOnceAtStartAndBringsItsOwnLayoutRectangle) {
    Screen::Use(DeviceProfile::Notch1080x2400());
    LayoutRect& rt = Encabezado(false);
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, -80}));
    Screen::Use(DeviceProfile::Plain1080x1920());
    Paso();
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, -80}));

    Object& sinRectangulo = Object::Create("Suelto");
    sinRectangulo.AddComponent<SafeAreaHeader>();
    EXPECT_NE(sinRectangulo.GetComponent<LayoutRect>(), nullptr);
}

} // namespace

namespace {

// The content under a moved header follows it down, so the bar never covers its first lines.
TEST_F(SafeAreaHeaderTest, ContentBelowTheHeaderStartsWhereTheBarEnds) {
    for (const DeviceProfile& perfil : DeviceProfile::All()) {
        SCOPED_TRACE(perfil.name);
        Screen::Use(perfil);
        LayoutRect& encabezado = Encabezado(true);
        LayoutRect& vista = Hijo("Vista", *encabezado.GetObject().Parent()->GetComponent<LayoutRect>());
        vista.Stretch();
        vista.SetOffsetMax({-7, -190});
        vista.SetOffsetMin({5, 20});
        vista.GetObject().AddComponent<BajoEncabezado>().encabezado = encabezado;
        Paso();
        EXPECT_NEAR(vista.WorldRect().Max().y, encabezado.WorldRect().min.y, 0.05);
        EXPECT_EQ(vista.OffsetMax().x, -7);
        EXPECT_EQ(vista.OffsetMin(), (Vector2{5, 20}));
        Object::Destroy(*motor.FindRoot("Lienzo"));
        motor.FlushDestroys();
    }
}

} // namespace
