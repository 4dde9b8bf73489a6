// The scene buttons, the back key and Enter, on scenes read from scene files whose buttons
// bind their clicks to the components' operations.
#include <string>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/dialogs/Aviso.h"
#include "app/dialogs/TerminosCondiciones.h"
#include "app/navigation/CargarEscena.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

// A button named `nombre` at height `y` on the canvas, calling `operacion` of `componente` on
// the object `destino`.
std::string Boton(const std::string& nombre, int y, const std::string& destino, const std::string& componente,
                  const std::string& operacion = "IrAEscena", const std::string& extra = "") {
    return R"({"name": ")" + nombre + R"(", "components": [
        {"type": "LayoutRect", "fields": {"anchoredPosition": [0, )" + std::to_string(y) + R"(], "sizeDelta": [600, 130]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": ")" + destino + R"(", "component": ")" + componente +
           R"(", "operation": ")" + operacion + R"("}]}})" + extra + "]}";
}

std::string Lienzo(const std::string& nombre, int orden, const std::string& hijos) {
    return R"({"name": ")" + nombre + R"(", "components": [
        {"type": "LayoutRect"}, {"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(orden) + R"(}},
        {"type": "ScreenScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "Raycaster"}], "children": [)" + hijos + "]}";
}

// The scene buttons, each bound to its component on the object "Navegacion".
const std::string escenaBotones = R"({"objects": [
    {"name": "Navegacion", "components": [{"type": "CambiarEscena"}, {"type": "escanear"}, {"type": "Salir"},
        {"type": "CargarEscena", "fields": {"escena": "Registro"}}]},
    )" + Lienzo("Lienzo", 0,
                Boton("Menu", 600, "Navegacion", "CambiarEscena") + "," + Boton("Escanear", 400, "Navegacion", "escanear") +
                    "," + Boton("Salir", 200, "Navegacion", "Salir") + "," +
                    Boton("Registro", 0, "Navegacion", "CargarEscena")) + "]}";

// A screen whose back control leads to "Menu Inicio", with a panel on a canvas of its own above
// it whose back control closes it (bound in code by the test).
const std::string escenaAtras = R"({"objects": [
    {"name": "Volver", "components": [{"type": "CargarEscena", "fields": {"escena": "Menu Inicio"}}]},
    )" + Lienzo("Lienzo", 0, Boton("Atras", 800, "Volver", "CargarEscena", "IrAEscena", R"(, {"type": "TeclaAtras"})")) +
                                ",\n" +
                                Lienzo("Panel", 500,
                                       R"({"name": "Cerrar", "components": [{"type": "LayoutRect", "fields": {"sizeDelta": [300, 130]}},
        {"type": "Image"}, {"type": "Button"}, {"type": "TeclaAtras"}]})") + "]}";

class NavegacionTest : public EscenaDePrueba {
protected:
    NavegacionTest() {
        RegistrarEscenasVacias({"Menu Inicio", "RA", "Registro", ApiTelvarion::EscenaInicioSesion});
        Desde("Botones", escenaBotones);
        Desde("Atras", escenaAtras);
    }
    void Desde(const std::string& escena, const std::string& texto) {
        motor.RegisterScene(escena, [texto, escena](Engine&) { EXPECT_TRUE(SceneAsset::LoadText(texto, escena)); });
    }
    void IniciarSesion() {
        RespuestaSesion r;
        r.token = "tok";
        r.rol = 1;
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }
};

TEST_F(NavegacionTest, EachSceneButtonLoadsItsScene) {
    const std::pair<const char*, const char*> casos[] = {
        {"Lienzo/Menu", "Menu Inicio"}, {"Lienzo/Escanear", "RA"}, {"Lienzo/Registro", "Registro"}};
    for (const auto& [boton, escena] : casos) {
        Cargar("Botones");
        Tocar(boton);
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), escena) << boton;
    }
    EXPECT_TRUE(transporte->Requests().empty());
}

TEST_F(NavegacionTest, ASceneNameThatIsEmptyOrUnknownLeavesTheScreenWhereItIs) {
    for (const char* escena : {"", "No existe"}) {
        Cargar("Botones");
        Componente<CargarEscena>("Navegacion").escena = escena;
        LogCapture registro;
        Tocar("Lienzo/Registro");
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), "Botones") << escena;
        EXPECT_FALSE(registro.Entries().empty()) << escena;
    }
}

TEST_F(NavegacionTest, LoggingOutWithoutASessionGoesToLoginAtOnce) {
    Cargar("Botones");
    Tocar("Lienzo/Salir");
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_TRUE(transporte->Requests().empty());
}

TEST_F(NavegacionTest, LoggingOutSendsLogoutThenDeletesTheSessionWhateverTheAnswer) {
    struct Caso {
        const char* nombre;
        bool sinConexion;
    };
    for (const Caso& caso : {Caso{"respondido", false}, Caso{"sin conexion", true}}) {
        SCOPED_TRACE(caso.nombre);
        IniciarSesion();
        Cargar("Botones");
        Tocar("Lienzo/Salir");
        Paso();
        ASSERT_EQ(transporte->PendingCount(), 1u);
        EXPECT_EQ(UltimaRuta(), "logout");
        // The screen stays until the answer is in.
        EXPECT_EQ(motor.ActiveSceneName(), "Botones");
        EXPECT_TRUE(ApiTelvarion::HaySesion());
        if (caso.sinConexion)
            transporte->Fail("sin red");
        else
            transporte->Answer(200, R"({"status": "OK", "message": "Sesión cerrada"})");
        Paso(3);
        EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
        EXPECT_FALSE(ApiTelvarion::HaySesion());
        EXPECT_FALSE(AvisoAbierto());
    }
}

TEST_F(NavegacionTest, TheBackKeyPressesTheBackControlOfTheTopmostCanvas) {
    Cargar("Atras");
    int cerrados = 0;
    auto& cerrar = Componente<Button>("Panel/Cerrar");
    cerrar.OnClick().AddListener(cerrar, [&] {
        ++cerrados;
        Buscar("Panel").SetActive(false);
    });

    // The dialogs first, the notice above the terms: each press closes the top one and goes no
    // further.
    TerminosCondiciones::Mostrar();
    Aviso::Mostrar("Un aviso abierto.");
    Paso();
    Atras();
    EXPECT_FALSE(AvisoAbierto());
    EXPECT_TRUE(TerminosCondiciones::Abierto());
    Atras();
    EXPECT_FALSE(TerminosCondiciones::Abierto());
    EXPECT_EQ(cerrados, 0);
    // Then the panel above the screen: closing it uncovers the screen's back control, which
    // this same press must not reach.
    Atras();
    Paso();
    EXPECT_EQ(cerrados, 1);
    EXPECT_EQ(motor.ActiveSceneName(), "Atras");
    // A back control that cannot be pressed is passed over; then the screen's own.
    Componente<Button>("Lienzo/Atras").SetInteractable(false);
    Atras();
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), "Atras");
    Componente<Button>("Lienzo/Atras").SetInteractable(true);
    Atras();
    Paso();
    EXPECT_EQ(motor.ActiveSceneName(), "Menu Inicio");
}

TEST_F(NavegacionTest, OnAScreenWithoutABackControlTheKeyOnlyClosesTheNotice) {
    Cargar("Botones");
    Atras();
    EXPECT_EQ(motor.ActiveSceneName(), "Botones");
    Aviso::Mostrar("Un aviso abierto.");
    Paso();
    Atras();
    EXPECT_FALSE(AvisoAbierto());
    EXPECT_EQ(motor.ActiveSceneName(), "Botones");
}

TEST_F(NavegacionTest, EnterMovesToTheNextFieldAndInTheLastPressesTheMainButton) {
    motor.RegisterScene("Formulario", [](Engine&) {
        const std::string campo = R"({"type": "LayoutRect", "fields": {"anchoredPosition": [0, Y], "sizeDelta": [600, 130]}},
            {"type": "Image"}, {"type": "InputField"})";
        auto con = [&](const std::string& y) { return std::string(campo).replace(campo.find('Y'), 1, y); };
        EXPECT_TRUE(SceneAsset::LoadText(R"({"objects": [)" + Lienzo("Lienzo", 0, R"(
            {"name": "Correo", "components": [)" + con("400") + R"(,
                {"type": "CampoSiguiente", "fields": {"siguiente": "Lienzo/Clave", "boton": "Lienzo/Entrar"}}]},
            {"name": "Clave", "components": [)" + con("200") + R"(,
                {"type": "CampoSiguiente", "fields": {"boton": "Lienzo/Entrar"}}]},
            {"name": "Entrar", "components": [{"type": "LayoutRect", "fields": {"sizeDelta": [600, 130]}},
                {"type": "Image"}, {"type": "Button"}]})") + "]}",
                                         "formulario.json"));
    });
    Cargar("Formulario");
    int pulsado = 0;
    auto& entrar = Componente<Button>("Lienzo/Entrar");
    entrar.OnClick().AddListener(entrar, [&] { ++pulsado; });

    Rellenar("Lienzo/Correo", "ana@correo.co");
    Intro();
    EXPECT_TRUE(Componente<InputField>("Lienzo/Clave").IsFocused());
    EXPECT_EQ(pulsado, 0);
    Escribir("secreta");
    Intro();
    EXPECT_EQ(pulsado, 1);
    EXPECT_EQ(InputField::Focused(), nullptr);
    // Not while the button is disabled (a request on its way); nor with the next field disabled,
    // where the button is pressed in its place.
    entrar.SetInteractable(false);
    Tocar("Lienzo/Clave");
    Intro();
    EXPECT_EQ(pulsado, 1);
    entrar.SetInteractable(true);
    Componente<InputField>("Lienzo/Clave").SetInteractable(false);
    Tocar("Lienzo/Correo");
    Intro();
    EXPECT_EQ(pulsado, 2);
}

} // namespace
