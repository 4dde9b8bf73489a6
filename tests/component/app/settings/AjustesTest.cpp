// The settings scene on its scene file: the brightness toggles dim the overlay that lies over
// the whole screen without taking its touches, and the way back leads to the main menu.
#include <string>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/settings/MusicaFondo.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

constexpr const char* kNiveles = "Lienzo/Contenido/TarjetaBrillo/Niveles/";

class AjustesTest : public EscenaDePrueba {
protected:
    // No music plays yet: the settings may be the first scene (`--scene Ajustes`), and their
    // slider finds or starts the one music itself.
    AjustesTest() { RegistrarEscenasVacias({ApiTelvarion::EscenaMenu}); }
    float Alfa() const { return Componente<Image>("CapaBrillo/Imagen").GetColor().a; }
    bool Encendido(const char* nivel) const { return Componente<Toggle>(std::string(kNiveles) + nivel).IsOn(); }
};

TEST_F(AjustesTest, TheTogglesDimTheOverlayOverTheWholeScreen) {
    Cargar("Ajustes");
    EXPECT_FLOAT_EQ(Alfa(), 0.4f);
    EXPECT_TRUE(Encendido("Medio"));
    const std::pair<const char*, float> casos[] = {{"Bajo", 0.7f}, {"Alto", 0.1f}, {"Medio", 0.4f}};
    for (const auto& [nivel, alfa] : casos) {
        SCOPED_TRACE(nivel);
        // The overlay covers the toggles; the tap still reaches them.
        Tocar(std::string(kNiveles) + nivel);
        Paso();
        EXPECT_FLOAT_EQ(Alfa(), alfa);
        for (const char* otro : {"Bajo", "Medio", "Alto"}) EXPECT_EQ(Encendido(otro), std::string(otro) == nivel);
    }
    EXPECT_TRUE(Captura("ajustes", "ajustes"));
}

TEST_F(AjustesTest, TheSliderMovesTheOneMusicThatPlaysAcrossScenes) {
    const std::string volumen = "Lienzo/Contenido/TarjetaMusica/Volumen";
    Cargar("Ajustes");
    ASSERT_NE(motor.FindRoot(MusicaFondo::Nombre), nullptr);
    EXPECT_TRUE(MusicaFondo::Iniciar().IsPlaying());
    EXPECT_FLOAT_EQ(Componente<Slider>(volumen).Value(), MusicaFondo::VolumenInicial);
    const Rect zona = Componente<LayoutRect>(volumen + "/Zona").WorldRect();
    ui.Input().Click({zona.min.x + zona.size.x * 0.2f, zona.Center().y});
    Paso();
    const float elegido = Componente<Slider>(volumen).Value();
    EXPECT_NEAR(elegido, 0.2f, 0.02f);

    Cargar(ApiTelvarion::EscenaMenu);
    const auto sonando = AudioOutput::Current()->NowPlaying();
    ASSERT_EQ(sonando.size(), 1u);
    EXPECT_EQ(sonando[0].name, "musica-fondo");
    EXPECT_FLOAT_EQ(sonando[0].volume, elegido);
    EXPECT_TRUE(sonando[0].loop);
    // Back on the settings, the slider opens at that volume.
    Cargar("Ajustes");
    EXPECT_FLOAT_EQ(Componente<Slider>(volumen).Value(), elegido);
}

TEST_F(AjustesTest, TheBackControlAndTheBackKeyLeadToTheMainMenu) {
    Cargar("Ajustes");
    Tocar("Lienzo/Encabezado/Atras");
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaMenu);
    Cargar("Ajustes");
    ui.Input().Back();
    Paso(2);
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaMenu);
}

TEST_F(AjustesTest, OnANarrowPhoneWithACutOutTheHeaderStaysClearAndTheDimmingCoversAll) {
    UsarPerfil(DeviceProfile::Notch720x1600());
    Cargar("Ajustes");
    Tocar(std::string(kNiveles) + "Alto");
    Paso();
    EXPECT_TRUE(Captura("ajustes", "alto"));
}

} // namespace
