// The visitors' main menu on its scene file: each button leads where it says, logging out ends
// the session, and the header stays clear of the cut-out.
#include <string>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

namespace {

// Each test loads the menu from its scene file, taps a button by its path and steps the engine
// before asking which scene is active. The constructor registers the destinations as empty scenes,
// so a button's target can load without content of its own.
class MenuInicioTest : public EscenaDePrueba {
protected:
    MenuInicioTest() {
        RegistrarEscenasVacias({"RA", "Catalogo", "Perfil", "Ajustes", ApiTelvarion::EscenaInicioSesion});
    }
};

TEST_F(MenuInicioTest, EachButtonLoadsItsScene) {
    const std::pair<const char*, const char*> casos[] = {
        {"BotonEscanear", "RA"}, {"BotonCatalogo", "Catalogo"}, {"BotonPerfil", "Perfil"}, {"BotonAjustes", "Ajustes"}};
    for (const auto& [boton, escena] : casos) {
        SCOPED_TRACE(boton);
        Cargar(ApiTelvarion::EscenaMenu);
        Tocar(std::string("Lienzo/Contenido/") + boton);
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), escena);
    }
}

TEST_F(MenuInicioTest, LoggingOutTellsTheServiceAndReturnsToTheLogin) {
    // A session is stored first, so that finding none at the end shows that logging out removed
    // it.
    RespuestaSesion r;
    r.token = "tok";
    r.rol = 1;
    ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    Cargar(ApiTelvarion::EscenaMenu);
    // The answer is set before the tap, so it is ready when the logout request goes out.
    transporte->Answer(200, R"({"status":"OK","message":"Sesión cerrada."})");
    Tocar("Lienzo/Contenido/BotonSalir");
    Paso(3);
    EXPECT_EQ(UltimaRuta(), "logout");
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_FALSE(ApiTelvarion::HaySesion());
}

TEST_F(MenuInicioTest, LooksRightOnTheReferenceAndOnANarrowPhoneWithACutOut) {
    for (const DeviceProfile& perfil : {DeviceProfile::Plain1080x1920(), DeviceProfile::Notch720x1600()}) {
        SCOPED_TRACE(perfil.name);
        // The profile comes before the load because a SafeAreaHeader adjusts once, at its start.
        UsarPerfil(perfil);
        Cargar(ApiTelvarion::EscenaMenu);
        const Rect encabezado = Componente<LayoutRect>("Lienzo/Encabezado").WorldRect();
        EXPECT_NEAR(encabezado.Max().y, perfil.safeArea.Top(), 0.5);
        EXPECT_TRUE(Captura("menu", "menu"));
    }
}

} // namespace
