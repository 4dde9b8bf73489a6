/*
 * Drives the password recovery screen through its three stages: asking for a code, validating it,
 * and changing the password with the permission that the validation returned. A stage is normally
 * run by Pedir, which programs the service's answer, taps the button and waits; the tests then
 * read the notice, the visible panels and the form that was sent. Forms are looked up by the
 * position of their request since the test began, so adding or removing a request shifts the
 * numbers after it. A notice is closed before the next tap. Refusals made by the screen itself are
 * told apart by the request count, which must not grow.
 */
#include <string>
#include <utility>
#include <vector>

#include "PantallaCuentas.h"

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The scene is loaded in the constructor, so a test begins on the first stage with no request
// sent.
class RecuperarContrasenaTest : public PantallaCuentas {
protected:
    RecuperarContrasenaTest() { Cargar("Recuperar contrasena"); }

    // Paths given to the helpers are relative to the form; this adds the part they share.
    static std::string R(const std::string& resto) { return "Recuperar contrasena/Vista/Formulario/" + resto; }
    bool PanelVisible(const std::string& panel) const { return Buscar(R(panel)).ActiveInHierarchy(); }

    // The answer must be programmed before the tap, which sends the request. `boton` is relative
    // to the form and `ruta` to "/api/". The notice is left open for the caller to check and
    // close.
    void Pedir(const std::string& boton, const std::string& ruta, const std::string& respuesta) {
        Responder(ruta, respuesta);
        Tocar(R(boton));
        Esperar();
    }
    // Stages 1 and 2 answered "OK", the second with the permission `permiso`.
    void HastaNuevaContrasena(const std::string& correo, const std::string& permiso) {
        // The two stages use up requests 0 and 1, so the caller's next one is number 2. `permiso`
        // is pasted into the JSON as it stands and must not hold quotes or backslashes.
        Rellenar(R("Correo/Campo"), correo);
        Pedir("EnviarCodigo", "recuperar/enviar", R"({"status":"OK","message":"Te enviamos un código."})");
        CerrarAviso();
        Rellenar(R("PanelCodigo/Codigo"), "123456");
        Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar",
              R"({"status":"OK","message":"Código válido.","permiso":")" + permiso + R"("})");
        CerrarAviso();
    }
};

TEST_F(RecuperarContrasenaTest, ThreeStagesSendTheTrimmedLowerCasedAddressAndThePermission) {
    EXPECT_FALSE(PanelVisible("PanelCodigo"));
    EXPECT_FALSE(PanelVisible("PanelNuevaContra"));
    EXPECT_EQ(Componente<engine::InputField>(R("PanelCodigo/Codigo")).CharacterLimit(), 6);
    EXPECT_EQ(Componente<engine::InputField>(R("PanelNuevaContra/NuevaContra")).CharacterLimit(), 12);
    EXPECT_EQ(Componente<engine::InputField>(R("PanelNuevaContra/ConfirmarContra")).CharacterLimit(), 12);

    Rellenar(R("Correo/Campo"), "  Ana.Pérez@Correo.CO ");
    Pedir("EnviarCodigo", "recuperar/enviar", R"({"status":"OK","message":"Te enviamos un código."})");
    EXPECT_EQ(UltimaRuta(), "recuperar/enviar");
    EXPECT_EQ(CamposDe(0), (Campos{{"email", "ana.pérez@correo.co"}}));
    EXPECT_EQ(TextoDelAviso(), "Te enviamos un código.");
    EXPECT_TRUE(PanelVisible("PanelCodigo"));
    EXPECT_FALSE(PanelVisible("PanelNuevaContra"));
    CerrarAviso();

    // Five characters with the space, within the limit of 6; the code goes out trimmed, as "1234".
    Rellenar(R("PanelCodigo/Codigo"), " 1234");
    Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar",
          R"({"status":"OK","message":"Código válido.","permiso":"permiso-1"})");
    EXPECT_EQ(CamposDe(1), (Campos{{"email", "ana.pérez@correo.co"}, {"codigo", "1234"}}));
    EXPECT_EQ(TextoDelAviso(), "Código válido.");
    EXPECT_TRUE(PanelVisible("PanelNuevaContra"));
    CerrarAviso();

    // Eleven characters with the leading space, within the limit of 12. Unlike the address and the
    // code, a password is sent untrimmed, so the space must reach the form.
    Rellenar(R("PanelNuevaContra/NuevaContra"), " Nueva#2024");
    Rellenar(R("PanelNuevaContra/ConfirmarContra"), " Nueva#2024");
    Pedir("PanelNuevaContra/CambiarContra", "recuperar/cambiar", R"({"status":"OK","message":"Contraseña cambiada."})");
    EXPECT_EQ(CamposDe(2), (Campos{{"email", "ana.pérez@correo.co"}, {"permiso", "permiso-1"}, {"nueva_contra", " Nueva#2024"}}));
    EXPECT_EQ(TextoDelAviso(), "Contraseña cambiada.");
    EXPECT_FALSE(PanelVisible("PanelCodigo"));
    EXPECT_FALSE(PanelVisible("PanelNuevaContra"));
    EXPECT_EQ(Componente<engine::InputField>(R("Correo/Campo")).GetText(), "  Ana.Pérez@Correo.CO ");  // never cleared
    CerrarAviso();

    // The permission went with the change: the hidden stage 3 is refused until a new validation.
    Componente<engine::Button>(R("PanelNuevaContra/CambiarContra")).OnClick().Invoke();
    // The listener was invoked directly because a hidden button cannot be tapped. One frame is
    // enough, as the refusal waits for no answer.
    Paso();
    EXPECT_EQ(TextoDelAviso(), "Primero valida el código que llegó a tu correo.");
    // Still the send, the validation and the change.
    EXPECT_EQ(Peticiones(), 3u);
}

TEST_F(RecuperarContrasenaTest, LocalRefusalsSendNothing) {
    struct Caso {
        const char* correo;
        const char* nueva;
        const char* confirmacion;
        const char* boton;
        const char* mensaje;
    };
    // An address of spaces alone counts as empty. The third case differs in the case of one letter
    // and has no permission either, so its message shows which check runs first.
    const Caso casos[] = {
        {"", "", "", "EnviarCodigo", "Escribe tu correo."},
        {"   ", "", "", "EnviarCodigo", "Escribe tu correo."},
        // The comparison comes before the permission.
        {"ana@correo.co", "Clave#2024", "clave#2024", "PanelNuevaContra/CambiarContra", "Las contraseñas no coinciden."},
        {"ana@correo.co", "Clave#2024", "Clave#2024", "PanelNuevaContra/CambiarContra",
         "Primero valida el código que llegó a tu correo."},
    };
    for (const Caso& caso : casos) {
        // A fresh scene for each case, so neither the open notice nor the texts of the one before
        // carry over.
        Cargar("Recuperar contrasena");
        // Texts are set and the button invoked directly because the third stage's panel is still
        // hidden here.
        Componente<engine::InputField>(R("Correo/Campo")).SetText(caso.correo);
        Componente<engine::InputField>(R("PanelNuevaContra/NuevaContra")).SetText(caso.nueva);
        Componente<engine::InputField>(R("PanelNuevaContra/ConfirmarContra")).SetText(caso.confirmacion);
        Componente<engine::Button>(R(caso.boton)).OnClick().Invoke();
        Paso();
        EXPECT_EQ(TextoDelAviso(), caso.mensaje) << caso.boton << " " << caso.correo;
        EXPECT_EQ(Peticiones(), 0u);
    }
}

// Requests in order: 0 fails offline, 1 sends, 2 sends again, 3 validates an empty code, 4
// validates well, 5 is refused, 6 tries the change.
TEST_F(RecuperarContrasenaTest, RefusalsAndOfflineAnswersChangeNeitherPanelsNorThePermission) {
    Rellenar(R("Correo/Campo"), "ana@correo.co");
    // The notice shows the app's own sentence for a lost connection, not this error text.
    transporte->Fail("sin red");
    Tocar(R("EnviarCodigo"));
    Esperar();
    EXPECT_EQ(TextoDelAviso(), "No hay conexión con el servidor. Revisa tu internet.");
    EXPECT_FALSE(PanelVisible("PanelCodigo"));
    CerrarAviso();

    // Sending again is the same request and opens the code panel the same way.
    Pedir("EnviarCodigo", "recuperar/enviar", R"({"status":"OK","message":"Te enviamos un código."})");
    CerrarAviso();
    Pedir("PanelCodigo/Botones/Reenviar", "recuperar/enviar", R"({"status":"OK","message":"Te enviamos otro código."})");
    EXPECT_EQ(CamposDe(2), CamposDe(1));
    EXPECT_EQ(TextoDelAviso(), "Te enviamos otro código.");
    CerrarAviso();

    // An empty code is still sent: the service decides.
    Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar",
          R"({"status":"ERROR","message":"El código no es válido.","permiso":"ignorado"})");
    // The refusal carried a permission on purpose: the status decides, so the third panel stays
    // closed.
    EXPECT_EQ(CamposDe(3), (Campos{{"email", "ana@correo.co"}, {"codigo", ""}}));
    EXPECT_EQ(TextoDelAviso(), "El código no es válido.");
    EXPECT_FALSE(PanelVisible("PanelNuevaContra"));
    CerrarAviso();

    Rellenar(R("PanelCodigo/Codigo"), "123456");
    Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar",
          R"({"status":"OK","message":"Código válido.","permiso":"bueno"})");
    CerrarAviso();
    // A later failed validation keeps the earlier permission.
    Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar", R"({"status":"ERROR","message":"Código vencido."})");
    CerrarAviso();
    EXPECT_TRUE(PanelVisible("PanelNuevaContra"));
    // Two empty passwords are equal and go out empty; a refusal keeps both panels.
    Pedir("PanelNuevaContra/CambiarContra", "recuperar/cambiar", R"({"status":"ERROR","message":"Contraseña débil."})");
    // The permission is the one from request 4, although request 5 was refused in between.
    EXPECT_EQ(CamposDe(6), (Campos{{"email", "ana@correo.co"}, {"permiso", "bueno"}, {"nueva_contra", ""}}));
    EXPECT_EQ(TextoDelAviso(), "Contraseña débil.");
    EXPECT_TRUE(PanelVisible("PanelCodigo"));
    EXPECT_TRUE(PanelVisible("PanelNuevaContra"));
}

// Requests 0 and 1 carry the first address; 2 and 3 must carry the one typed afterwards, even
// though the code was asked for with the other.
TEST_F(RecuperarContrasenaTest, TheAddressIsReadAfreshForEveryStage) {
    HastaNuevaContrasena("ana@correo.co", "p");
    Vaciar(R("Correo/Campo"));
    Rellenar(R("Correo/Campo"), " LUIS@correo.co");
    // A second successful validation replaces the permission "p" with "q", which the change then
    // sends.
    Pedir("PanelCodigo/Botones/ValidarCodigo", "recuperar/validar", R"({"status":"OK","message":"Bien.","permiso":"q"})");
    CerrarAviso();
    Pedir("PanelNuevaContra/CambiarContra", "recuperar/cambiar", R"({"status":"OK","message":"Listo."})");
    EXPECT_EQ(CamposDe(2).front().second, "luis@correo.co");
    EXPECT_EQ(CamposDe(3), (Campos{{"email", "luis@correo.co"}, {"permiso", "q"}, {"nueva_contra", ""}}));
}

} // namespace
