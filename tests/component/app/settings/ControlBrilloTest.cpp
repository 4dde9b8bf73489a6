// Brightness levels through the three toggles, tapped through the UI's input.
#include <gmock/gmock.h>

#include <string>

#include "app/settings/ControlBrillo.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/support/Escenario.h"

using namespace engine;

namespace {

// A settings screen is built in code and its toggles are tapped through the input; then the
// overlay's colour, the toggle states and the log are compared. Pantalla creates the canvas and
// runs the step in which the component applies its first level. Tocar, Capa and Encendidos look
// objects up by their path under "Ajustes", so they need Pantalla to have run.
constexpr Color kCapa{0.1f, 0.2f, 0.3f, 0.25f};

class ControlBrilloTest : public Escenario {
protected:
    // A settings screen: three toggles in a column and the overlay over everything, which takes no
    // touches. `falta` names a field left unset.
    ControlBrillo& Pantalla(const std::string& falta = "", bool medioEncendido = false) {
        LayoutRect& lienzo = Lienzo("Ajustes");
        Toggle* toggles[3];
        const char* nombres[] = {"ToggleBajo", "ToggleMedio", "ToggleAlto"};
        for (int i = 0; i < 3; ++i) {
            LayoutRect& rt = Hijo(nombres[i], lienzo);
            rt.SetAnchorMin({0.5f, 0.5f});
            rt.SetAnchorMax({0.5f, 0.5f});
            rt.SetSizeDelta({400, 130});
            // The centres fall at 300, 0 and -300; with a height of 130 the toggles don't overlap,
            // so a tap at a centre meets one toggle only.
            rt.SetAnchoredPosition({0, 300.0f - 300.0f * static_cast<float>(i)});
            rt.GetObject().AddComponent<Image>();
            toggles[i] = &rt.GetObject().AddComponent<Toggle>();
        }
        toggles[1]->SetIsOnWithoutNotify(medioEncendido);
        LayoutRect& capa = Hijo("Capa", lienzo);
        capa.Stretch();
        Image& imagen = capa.GetObject().AddComponent<Image>();
        imagen.SetColor(kCapa);
        // The overlay covers the whole canvas, so as a raycast target it would take the taps meant
        // for the toggles.
        imagen.SetRaycastTarget(false);

        ControlBrillo& control = lienzo.GetObject().AddComponent<ControlBrillo>();
        // The references must be set before the step below, in which the component first uses
        // them.
        if (falta != "toggleBajo") control.toggleBajo = toggles[0];
        if (falta != "toggleMedio") control.toggleMedio = toggles[1];
        if (falta != "toggleAlto") control.toggleAlto = toggles[2];
        if (falta != "imagenPantalla") control.imagenPantalla = &imagen;
        Paso();
        return control;
    }
    void Tocar(const std::string& nombre) {
        ui.Input().Click(motor.Find("Ajustes/" + nombre)->GetComponent<LayoutRect>()->WorldRect().Center());
        Paso();
    }
    Color Capa() const { return motor.Find("Ajustes/Capa")->GetComponent<Image>()->GetColor(); }
    // One digit per toggle in the order low, medium, high: "010" means that medium alone is on.
    std::string Encendidos() const {
        std::string s;
        for (const char* n : {"ToggleBajo", "ToggleMedio", "ToggleAlto"})
            s += motor.Find(std::string("Ajustes/") + n)->GetComponent<Toggle>()->IsOn() ? '1' : '0';
        return s;
    }
};

TEST_F(ControlBrilloTest, StartsAtTheMediumLevelAndEachToggleAppliesItsOwn) {
    LogCapture log;
    Pantalla();
    EXPECT_FLOAT_EQ(Capa().a, 0.4f);
    EXPECT_EQ(Encendidos(), "010");
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Brillo cambiado. Intensidad: 0.6, Alpha aplicado: 0.4"));

    struct Toque {
        const char* toggle;
        float alfa;
        const char* encendidos;
        const char* linea;  // nullptr: nothing logged
    };
    // The two lower levels give one minus the intensity, 1 - 0.3 = 0.7 and 1 - 0.6 = 0.4, but full
    // intensity gives 0.1, not 0. The order of the rows matters, as each tap starts from the state
    // the previous one left.
    const Toque toques[] = {
        {"ToggleBajo", 0.7f, "100", "Brillo cambiado. Intensidad: 0.3, Alpha aplicado: 0.7"},
        {"ToggleAlto", 0.1f, "001", "Brillo cambiado. Intensidad: 1, Alpha aplicado: 0.1"},
        {"ToggleMedio", 0.4f, "010", "Brillo cambiado. Intensidad: 0.6, Alpha aplicado: 0.4"},
        // Switching the one that is on off changes nothing else.
        {"ToggleMedio", 0.4f, "000", nullptr},
        {"ToggleBajo", 0.7f, "100", "Brillo cambiado. Intensidad: 0.3, Alpha aplicado: 0.7"},
    };
    for (const Toque& p : toques) {
        SCOPED_TRACE(p.toggle);
        log.Clear();
        Tocar(p.toggle);
        EXPECT_FLOAT_EQ(Capa().a, p.alfa);
        EXPECT_EQ(Encendidos(), p.encendidos);
        if (p.linea) {
            EXPECT_TRUE(log.Contains(LogLevel::Log, p.linea));
            // A single line shows that the toggle switched off in the same tap logs nothing of its
            // own.
            EXPECT_EQ(log.Entries().size(), 1u);
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
        // Only the alpha is the component's: the scene's colour stays.
        EXPECT_EQ(Capa().r, kCapa.r);
        EXPECT_EQ(Capa().g, kCapa.g);
        EXPECT_EQ(Capa().b, kCapa.b);
    }
}

TEST_F(ControlBrilloTest, AMediumToggleAlreadyOnStillAppliesTheMediumLevel) {
    LogCapture log;
    Pantalla("", true);
    EXPECT_FLOAT_EQ(Capa().a, 0.4f);
    EXPECT_EQ(Encendidos(), "010");
    // The toggle was on before the component started, yet the level is applied, and just once.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ControlBrilloTest, AMissingReferenceIsLoggedOnceAndLeavesTheTogglesUnwired) {
    for (const char* falta : {"toggleBajo", "toggleMedio", "toggleAlto", "imagenPantalla"}) {
        SCOPED_TRACE(falta);
        LogCapture log;
        Pantalla(falta);
        Tocar("ToggleBajo");
        Tocar("ToggleAlto");
        // The starting alpha, 0.25, matches none of the levels, so finding it here proves that no
        // level was applied.
        EXPECT_EQ(Capa().a, kCapa.a);
        // Both tapped toggles stay on: without the wiring, turning on high no longer turns off
        // low.
        EXPECT_EQ(Encendidos(), "101");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message,
                  "Faltan referencias en la escena. Asigna todos los toggles e imagenPantalla.");
        // Each round builds another "Ajustes", so the old one must be gone before the next lookup
        // by name.
        Object::Destroy(*motor.FindRoot("Ajustes"));
        motor.FlushDestroys();
    }
}

} // namespace
