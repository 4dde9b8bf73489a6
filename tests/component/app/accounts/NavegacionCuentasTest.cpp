// Ways back and forward on the account screens: the header's back control and the back key,
// the profile panels' "Cancelar", and Enter from field to field to the main button.
#include <string>

#include "PantallaCuentas.h"
#include "engine/ui/Toggle.h"

namespace {

// The body /api/perfil answers on each visit to the profile screen, for the same user that
// IniciarSesion signs in.
constexpr const char* kPerfil = R"({"status":"OK","message":"","Nombre":"Ana","Email":"ana@correo.co","rol":1})";

// The session and both standing answers are in place before a test loads its first scene. They use
// Always() because the tests load scenes repeatedly.
class NavegacionCuentasTest : public PantallaCuentas {
protected:
    NavegacionCuentasTest() {
        IniciarSesion();
        transporte->Answer(200, R"({"status":"OK","message":"","opciones":[]})").ForUrl("/api/paises").Always();
        transporte->Answer(200, kPerfil).ForUrl("/api/perfil").Always();
    }
    bool Enfocado(const std::string& ruta) const { return Componente<engine::InputField>(ruta).IsFocused(); }
};

TEST_F(NavegacionCuentasTest, TheBackControlAndTheBackKeyLeaveEachScreen) {
    struct Caso {
        const char* escena;
        const char* destino;
    };
    // The scene's name is also the name of its root object, so one string serves both Cargar and
    // the path of the back control.
    const Caso casos[] = {
        {"Registro", ApiTelvarion::EscenaInicioSesion},
        {"Recuperar contrasena", ApiTelvarion::EscenaInicioSesion},
        {"Perfil", ApiTelvarion::EscenaMenu},
    };
    for (const Caso& caso : casos) {
        Cargar(caso.escena);
        Tocar(std::string(caso.escena) + "/Encabezado/Atras");
        EXPECT_EQ(Escena(), caso.destino) << caso.escena;

        // The control has already left the screen, so it is loaded again to give the back key the
        // same starting point.
        Cargar(caso.escena);
        Atras();
        EXPECT_EQ(Escena(), caso.destino) << caso.escena << " (tecla)";
    }
}

TEST_F(NavegacionCuentasTest, AProfilePanelClosesOnItsOwnWayBackAndKeepsTheScreen) {
    Cargar("Perfil");
    Esperar();
    const std::string fila = "Perfil/Vista/Formulario/CambiarContrasena/Fila/";
    // The first pass closes the panel with "Cancelar", the second with the back key, on the same
    // loaded scene. The new password is typed in the first pass alone, so the text found at the
    // end has outlived both closings.
    for (bool conTecla : {false, true}) {
        if (!conTecla) Rellenar(fila + "ContrasenaActual", "Clave#1");
        // Responder serves one request, so each pass programs its own answer.
        Responder("perfil/verificar-contrasena", R"({"status":"OK","message":""})");
        Tocar(fila + "Validar");
        Esperar();
        ASSERT_TRUE(Visible("PanelContrasena"));
        if (!conTecla) Rellenar("PanelContrasena/Tarjeta/ContrasenaNueva/Campo", "Nueva#1");
        if (conTecla)
            Atras();
        else
            Tocar("PanelContrasena/Tarjeta/Cancelar");
        EXPECT_FALSE(Visible("PanelContrasena"));
        EXPECT_EQ(Escena(), "Perfil");
    }
    // Opened again, the panel shows what was typed before it closed.
    EXPECT_EQ(Componente<engine::InputField>("PanelContrasena/Tarjeta/ContrasenaNueva/Campo").GetText(), "Nueva#1");
}

TEST_F(NavegacionCuentasTest, EnterMovesToTheNextFieldAndPressesTheMainButtonInTheLast) {
    Cargar("Recuperar contrasena");
    const std::string f = "Recuperar contrasena/Vista/Formulario/";
    Rellenar(f + "Correo/Campo", "ana@correo.co");
    Responder("recuperar/enviar", R"({"status":"OK","message":"Código enviado."})");
    Intro();
    Esperar();
    EXPECT_EQ(UltimaRuta(), "recuperar/enviar");
    CerrarAviso();

    Cargar("Registro");
    const std::string r = "Registro/Vista/Formulario/";
    Rellenar(r + "Nombre/Campo", "Ana");
    // Enter walks Nombre, Correo, Contrasena, Confirmar, one field at a time; the three after
    // Nombre stay empty.
    for (const char* siguiente : {"Correo", "Contrasena", "Confirmar"}) {
        Intro();
        EXPECT_TRUE(Enfocado(r + siguiente + "/Campo")) << siguiente;
    }
    // The register button waits for the terms: Enter in the last field does nothing before.
    Intro();
    EXPECT_FALSE(AvisoAbierto());
    Tocar(r + "Terminos/Casilla");
    // The last field is tapped again after the box, so that Enter is pressed from there.
    Tocar(r + "Confirmar/Campo");
    Intro();
    // The address was left empty, so this refusal is the sign that Enter reached the register
    // button.
    EXPECT_EQ(TextoDelAviso(), "El correo no tiene un formato válido. Ejemplo: tunombre@ejemplo.com");
}

} // namespace
