/*
 * Runs the "RA" scene once per phone profile, with a DesktopTracker standing in for real plaque
 * detection. The tests make the tracker report a target, or its loss, then step frames with Paso
 * so the scene can react before anything is checked. Visibility, captures, the spoken text and the
 * active scene's name are the evidence. The fixture's constructor loads the scene, so a test body
 * begins with no target tracked.
 */
#include <string>

#include "EscenaDePrueba.h"
#include "PerfilesDeCaptura.h"
#include "PuenteEnEspera.h"
#include "app/ar/ControlVoz.h"
#include "app/ar/EscaneoRegistro.h"
#include "app/ar/LectorVoz.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ImageTarget.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/LayoutRect.h"

using engine::DeviceProfile;

namespace {

constexpr const char* kVista = "Lienzo/VistaCamara";

// The "RA" scene file as a visitor sees it on two phones: the camera view before any plaque, a
// tracked target with its picture, story and the listen button, and the target lost again.
class EscenaRa : private PuenteEnEspera, public EscenaDePrueba, public ::testing::WithParamInterface<DeviceProfile> {
protected:
    EscenaRa() {
        // Static state outlives the fixture, so it is cleared before the scene loads; otherwise
        // one test or profile could influence the next.
        EscaneoRegistro::OlvidarNarraciones();
        RegistrarEscenasVacias({"Menu Inicio"});
        UsarPerfil(GetParam());
        Cargar("RA");
    }
    std::string Contenido(const std::string& objetivo) const { return std::string(kVista) + "/" + objetivo + "/Contenido"; }

    // As a member it is built before the constructor body runs, so it already exists when Cargar
    // loads the scene.
    engine::DesktopTracker rastreador;
};

TEST_P(EscenaRa, ATrackedTargetShowsItsPictureAndStoryAndIsReadUntilLost) {
    // The count also guards the loop below, which would pass without checking anything on an empty
    // list.
    EXPECT_EQ(rastreador.Targets().size(), 12u);
    for (const engine::ImageTarget* t : rastreador.Targets())
        EXPECT_FALSE(Visible(Contenido(t->GetObject().Name()))) << t->GetObject().Name();
    EXPECT_TRUE(Captura("ra", "sin-placa"));

    ASSERT_TRUE(rastreador.HandleKey("1"));
    Paso();
    EXPECT_TRUE(Visible(Contenido("Patasola")));
    EXPECT_TRUE(LectorVoz::Hablando());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(ControlVoz::TextoActual().rfind("Cuentan los viejos caucheros", 0), 0u) << ControlVoz::TextoActual();
    EXPECT_TRUE(Captura("ra", "patasola"));

    // No loss is reported in between: moving straight to another target must hide the first one.
    ASSERT_TRUE(rastreador.HandleKey("2"));
    Paso();
    EXPECT_FALSE(Visible(Contenido("Patasola")));
    EXPECT_TRUE(Visible(Contenido("Mohan")));
    EXPECT_TRUE(Captura("ra", "mohan"));

    ASSERT_TRUE(rastreador.HandleKey(engine::DesktopTracker::kLoseKey));
    Paso();
    EXPECT_FALSE(Visible(Contenido("Mohan")));
}

TEST_P(EscenaRa, TheStoryScrollsInsideItsCard) {
    rastreador.Track("Patasola");
    Paso();
    const std::string historia = Contenido("Patasola") + "/Tarjeta/Historia";
    const float antes = Componente<engine::LayoutRect>(historia + "/Texto").WorldRect().min.y;
    // The pointer has to be over the card. A wheel step of -20 moves the text towards larger y.
    ui.Input().Wheel(Componente<engine::LayoutRect>(historia).WorldRect().Center(), {0, -20});
    Paso(2);
    EXPECT_GT(Componente<engine::LayoutRect>(historia + "/Texto").WorldRect().min.y, antes);
}

TEST_P(EscenaRa, TheBackControlOrTheBackKeyLeavesForTheMenuAndStopsTheReading) {
    // The first pass ends in the menu, so the scene is loaded again for the second.
    for (bool tecla : {false, true}) {
        Cargar("RA");
        rastreador.Track("Silbon");
        Paso();
        // Without this, the final check for silence would also pass if no reading had ever begun.
        ASSERT_TRUE(LectorVoz::Hablando());
        if (tecla) {
            ui.Input().Back();
            Paso();
        } else {
            Tocar("Lienzo/Encabezado/Atras");
        }
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), "Menu Inicio") << (tecla ? "tecla" : "boton");
        EXPECT_FALSE(LectorVoz::Hablando()) << (tecla ? "tecla" : "boton");
    }
}

INSTANTIATE_TEST_SUITE_P(Perfiles, EscenaRa, PerfilesDeCaptura(), NombreDePerfil);

} // namespace
