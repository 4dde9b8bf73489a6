// The settings scene on its scene file: the brightness toggles dim the overlay that lies over
// the whole screen without taking its touches, and the way back leads to the main menu.
#include <string>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

constexpr const char* kNiveles = "Lienzo/Contenido/TarjetaBrillo/Niveles/";

class AjustesTest : public EscenaDePrueba {
protected:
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
