// The login screen and its verification panel on the real scene "Inicio sesion", driven
// through input with the scripted transport.
#include <string>

#include "EscenaDePrueba.h"
#include "PerfilesDeCaptura.h"
#include "app/accounts/LoginManager.h"
#include "app/accounts/VerificarCorreo.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "app/dialogs/Aviso.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;

namespace {

constexpr const char* kForm = "Lienzo/Contenido";
const std::string kCorreo = std::string(kForm) + "/GrupoCorreo/Correo";
const std::string kClave = std::string(kForm) + "/GrupoContrasena/Contrasena";
const std::string kMostrar = std::string(kForm) + "/Opciones/MostrarContrasena/Casilla";
const std::string kEntrar = std::string(kForm) + "/Entrar";
// The panel is lifted out of the screen's canvas: its object is a root of its own.
constexpr const char* kTarjeta = "Verificacion/Panel/Tarjeta";
const std::string kCodigo = std::string(kTarjeta) + "/GrupoCodigo/Codigo";
const std::string kVerificar = std::string(kTarjeta) + "/Verificar";
const std::string kReenviar = std::string(kTarjeta) + "/Enlaces/Reenviar";
const std::string kVolver = std::string(kTarjeta) + "/Enlaces/Volver";
const std::string kMensajePanel = std::string(kTarjeta) + "/Mensaje";

// Expected for a transport failure both in the form's notice and inside the verification panel.
constexpr const char* kSinConexion = "No hay conexión con el servidor. Revisa tu internet.";
constexpr const char* kVacios = "Escribe tu correo y tu contraseña.";

// Compares each channel within 1e-4, testing the difference in both directions instead of taking
// an absolute value: 0.6 and 0.60005 are equal, 0.6 and 0.601 are not.
bool Igual(Color a, Color b) {
    auto cerca = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
    return cerca(a.r, b.r) && cerca(a.g, b.g) && cerca(a.b, b.b) && cerca(a.a, b.a);
}

// Fixture for the login form and its panel. Here the answer comes after the request: Entrar or a
// tap sends it and leaves it pending, the test can look at the waiting state, and Responder then
// settles it.
class InicioSesionTest : public EscenaDePrueba {
protected:
    // Empty scenes stand in for the places the form leads to, so a change of scene can be checked
    // by name without loading their content.
    InicioSesionTest() { RegistrarEscenasVacias({"Menu Inicio", "Administrador", "Registro", "Recuperar contrasena"}); }

    // An empty argument leaves its field untouched rather than clearing it, so an address already
    // offered by the screen, or typed earlier, is what gets sent.
    void Entrar(const std::string& correo, const std::string& clave) {
        if (!correo.empty()) Rellenar(kCorreo, correo);
        if (!clave.empty()) Rellenar(kClave, clave);
        Tocar(kEntrar);
    }
    // Needs a request already under way. The HTTP code is always 200 because refusals travel in
    // the status member of the body; the two steps let the answer reach the screen.
    void Responder(const std::string& cuerpo) {
        transporte->Answer(200, cuerpo);
        Paso(2);
    }
    Color Fondo(const std::string& campo) const { return Componente<Image>(campo).GetColor(); }
    bool BotonActivo(const std::string& ruta) const { return Componente<Button>(ruta).Interactable(); }
    std::string TextoPanel() const { return Componente<Label>(kMensajePanel).GetText(); }
    // Signs in as `correo` and gets "NO_VERIFICADO": the panel opens.
    void AbrirPanel(const std::string& correo = "ana@correo.co") {
        // The address goes through the ordinary login, so the panel receives it from the form just
        // as it would for a visitor.
        Entrar(correo, "clave123");
        Responder(R"({"status": "NO_VERIFICADO", "message": "Verifica tu correo antes de entrar."})");
    }
};

// The address is stored before the load, because the field is filled as the scene starts; doing so
// must not send anything.
TEST_F(InicioSesionTest, StartsWithTheStoredAddressLimitsAndAMaskedPassword) {
    ajustes->SetString("usuario_email", "ana@correo.co");
    Cargar("Inicio sesion");
    const auto& correo = Componente<InputField>(kCorreo);
    const auto& clave = Componente<InputField>(kClave);
    EXPECT_EQ(correo.GetText(), "ana@correo.co");
    EXPECT_EQ(correo.CharacterLimit(), 100);
    EXPECT_EQ(clave.CharacterLimit(), 12);
    EXPECT_EQ(clave.GetContentType(), InputField::ContentType::Password);
    EXPECT_FALSE(Visible("Verificacion/Panel"));
    EXPECT_TRUE(transporte->Requests().empty());
}

TEST_F(InicioSesionTest, EmptyFieldsAreMarkedAndRefusedWithoutARequest) {
    struct Caso {
        const char* correo;
        const char* clave;
        bool correoMarcado, claveMarcada;
    };
    // An address of blanks counts as empty after trimming, and a fault in one field must leave the
    // other unmarked. The empty address relies on none being stored, since the screen would
    // otherwise offer it.
    for (const Caso& c : {Caso{"", "", true, true}, Caso{"   ", "clave", true, false}, Caso{"ana@correo.co", "", false, true}}) {
        SCOPED_TRACE(std::string("'") + c.correo + "' / '" + c.clave + "'");
        Cargar("Inicio sesion");
        Entrar(c.correo, c.clave);
        EXPECT_EQ(TextoDelAviso(), kVacios);
        EXPECT_TRUE(Igual(Fondo(kCorreo), c.correoMarcado ? LoginManager::colorError : LoginManager::colorOriginal));
        EXPECT_TRUE(Igual(Fondo(kClave), c.claveMarcada ? LoginManager::colorError : LoginManager::colorOriginal));
        EXPECT_TRUE(BotonActivo(kEntrar));
        EXPECT_TRUE(transporte->Requests().empty());
    }
    // The next attempt clears the marks before it checks again; the form keeps what was typed.
    Tocar("Aviso/Caja/Contenido/BotonAceptar");
    // Still the form of the last case, whose address was typed and is kept, so the password alone
    // completes it and the first request goes out.
    Rellenar(kClave, "clave");
    Tocar(kEntrar);
    EXPECT_TRUE(Igual(Fondo(kClave), LoginManager::colorOriginal));
    EXPECT_EQ(Componente<InputField>(kCorreo).GetText(), "ana@correo.co");
    EXPECT_EQ(transporte->Requests().size(), 1u);
}

TEST_F(InicioSesionTest, SendsTheAddressTrimmedAsTypedAndStoresItInLowerCase) {
    // The role in the answer picks the next scene: 1 leads to the menu, 2 to the administrator's.
    const std::pair<int, const char*> roles[] = {{1, "Menu Inicio"}, {2, "Administrador"}};
    for (const auto& [rol, escena] : roles) {
        SCOPED_TRACE(escena);
        // The first round signs in and stores its address; both keys are removed so that nothing
        // stored can fill the field before the second round types.
        ajustes->DeleteKey("usuario_email");
        ajustes->DeleteKey("correo_para_entrar");
        Cargar("Inicio sesion");
        // A password of blanks is a password: sent as typed.
        Entrar("  ANA@Correo.CO ", "  ");
        EXPECT_EQ(UltimaRuta(), "login");
        // Trimming touches only the address, whose capitals are kept in the request; the
        // lower-casing shows in what is stored after signing in.
        EXPECT_EQ(UltimoFormulario(), (std::vector<std::pair<std::string, std::string>>{
                                          {"Email", "ANA@Correo.CO"}, {"Contrasena", "  "}}));
        EXPECT_FALSE(BotonActivo(kEntrar));
        // The answer names a different address, so the checks below prove that the stored one
        // comes from what was typed and not from the body.
        Responder(R"({"status": "OK", "message": "Bienvenida", "token": "tok", "rol": )" + std::to_string(rol) +
                  R"(, "nombre": "Ana", "email": "otra@correo.co"})");
        EXPECT_EQ(motor.ActiveSceneName(), escena);
        EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");
        EXPECT_EQ(ApiTelvarion::Token(), "tok");
        EXPECT_EQ(ApiTelvarion::Rol(), rol);
        EXPECT_FALSE(AvisoAbierto());
    }
}

// The profile's e-mail change waits for the new address's code: the login field offers that
// address, which opens the panel, while the last sign-in's stays stored.
TEST_F(InicioSesionTest, AfterAnEmailChangeTheFieldHoldsTheNewAddressWhichOpensThePanel) {
    RespuestaSesion sesion;
    sesion.token = "ficha";
    sesion.rol = 1;
    // The profile is opened with a session in place, and the old address saved here is the one
    // that must still be stored at the end.
    ApiTelvarion::GuardarSesion(sesion, "ana@correo.co");
    Cargar("Perfil");
    Responder(R"({"status":"OK","message":"","Nombre":"Ana","Email":"ana@correo.co","rol":1})");
    // The change takes two requests: the current password is validated first, and only then is the
    // new address filled in and sent.
    Rellenar("Perfil/Vista/Formulario/CambiarCorreo/Fila/ContrasenaActual", "Clave#1");
    Tocar("Perfil/Vista/Formulario/CambiarCorreo/Fila/Validar");
    Responder(R"({"status":"OK","message":""})");
    Rellenar("PanelCorreo/Tarjeta/CorreoNuevo/Campo", "  Luis@Correo.CO ");
    Tocar("PanelCorreo/Tarjeta/EditarCorreo");
    Responder(R"({"status":"NO_VERIFICADO","message":"Verifica tu nuevo correo."})");
    ASSERT_EQ(motor.ActiveSceneName(), "Inicio sesion");
    EXPECT_EQ(Componente<InputField>(kCorreo).GetText(), "luis@correo.co");
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");

    // A notice is accepted here but not required; if one is open it has to be closed before the
    // form can be used.
    if (AvisoAbierto()) Tocar("Aviso/Caja/Contenido/BotonAceptar");
    // The address is left empty so that the one offered by the field is sent, which the next check
    // reads from the form.
    Entrar("", "Clave#1");
    EXPECT_EQ(UltimoFormulario().at(0), (std::pair<std::string, std::string>{"Email", "luis@correo.co"}));
    Responder(R"({"status": "NO_VERIFICADO", "message": "Verifica tu correo antes de entrar."})");
    EXPECT_TRUE(Visible("Verificacion/Panel"));
}

TEST_F(InicioSesionTest, ARefusalMarksBothFieldsAndCountsOneOrTwoAttemptsLeft) {
    struct Caso {
        const char* miembros;
        const char* aviso;
    };
    // The count is appended only when it is 1 or 2. With 3, 0, -1 or no count at all the message
    // stands as it came.
    const Caso casos[] = {
        {R"("message": "Correo o contraseña incorrectos.", "intentos_restantes": 2)",
         "Correo o contraseña incorrectos. Te quedan 2 intentos."},
        {R"("message": "Correo o contraseña incorrectos.", "intentos_restantes": 1)",
         "Correo o contraseña incorrectos. Te quedan 1 intentos."},
        {R"("message": "Correo o contraseña incorrectos.", "intentos_restantes": 3)", "Correo o contraseña incorrectos."},
        {R"("message": "Correo o contraseña incorrectos.", "intentos_restantes": 0)", "Correo o contraseña incorrectos."},
        {R"("message": "Correo o contraseña incorrectos.", "intentos_restantes": -1)", "Correo o contraseña incorrectos."},
        {R"("message": "Correo o contraseña incorrectos.")", "Correo o contraseña incorrectos."},
        {R"("intentos_restantes": 1)", " Te quedan 1 intentos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.miembros);
        Cargar("Inicio sesion");
        Entrar("ana@correo.co", "mala");
        // Each case supplies only the members after the status, so the same ERROR envelope serves
        // them all.
        Responder(std::string(R"({"status": "ERROR", )") + c.miembros + "}");
        EXPECT_EQ(TextoDelAviso(), c.aviso);
        EXPECT_TRUE(Igual(Fondo(kCorreo), LoginManager::colorError));
        EXPECT_TRUE(Igual(Fondo(kClave), LoginManager::colorError));
        EXPECT_TRUE(BotonActivo(kEntrar));
        // The refused password stays in the field, so a typing error can be corrected instead of
        // starting over.
        EXPECT_EQ(Componente<InputField>(kClave).GetText(), "mala");
        EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
    }
}

// The blocked answer carries a count of 1 that must not be appended: attempts are announced for
// status ERROR and not for BLOQUEADO. Neither case blames the fields, so they keep their original
// colour.
TEST_F(InicioSesionTest, OtherAnswersShowTheirMessageWithoutMarks) {
    struct Caso {
        const char* nombre;
        bool sinConexion;
        const char* cuerpo;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"sin conexion", true, "", kSinConexion},
                          Caso{"bloqueado", false, R"({"status": "BLOQUEADO", "message": "Espera 15 minutos.", "intentos_restantes": 1})",
                               "Espera 15 minutos."}}) {
        SCOPED_TRACE(c.nombre);
        Cargar("Inicio sesion");
        Entrar("ana@correo.co", "clave");
        // A failed transport and an answered request are different paths; the first has no body at
        // all, so its case leaves cuerpo empty.
        if (c.sinConexion)
            transporte->Fail("sin red");
        else
            transporte->Answer(200, c.cuerpo);
        Paso(2);
        EXPECT_EQ(TextoDelAviso(), c.aviso);
        EXPECT_TRUE(Igual(Fondo(kCorreo), LoginManager::colorOriginal));
        EXPECT_TRUE(BotonActivo(kEntrar));
        EXPECT_FALSE(ApiTelvarion::HaySesion());
    }
}

// The same answer is given twice, with and without a panel to open. Not being verified is no fault
// of the fields, so they stay unmarked and the button comes back.
TEST_F(InicioSesionTest, NotVerifiedOpensThePanelOrWithoutOneTheNotice) {
    Cargar("Inicio sesion");
    AbrirPanel();
    EXPECT_TRUE(Visible("Verificacion/Panel"));
    EXPECT_EQ(TextoPanel(), "Verifica tu correo antes de entrar.");
    EXPECT_FALSE(AvisoAbierto());
    EXPECT_TRUE(Igual(Fondo(kCorreo), LoginManager::colorOriginal));
    EXPECT_TRUE(BotonActivo(kEntrar));

    Cargar("Inicio sesion");
    // Done after the second load, which brought a fresh scene with the panel closed and the
    // reference set again.
    Componente<LoginManager>("Lienzo").verificarCorreo.Reset();
    AbrirPanel();
    EXPECT_FALSE(Visible("Verificacion/Panel"));
    EXPECT_EQ(TextoDelAviso(), "Verifica tu correo antes de entrar.");
}

TEST_F(InicioSesionTest, TheToggleShowsAndMasksThePasswordKeepingIt) {
    Cargar("Inicio sesion");
    Rellenar(kClave, "ñandú 12");
    auto& clave = Componente<InputField>(kClave);
    const auto& etiqueta = Componente<Label>(kClave + "/Texto");
    // Eight asterisks for eight characters, although ñ and ú take two bytes each in UTF-8 and the
    // text is ten bytes long: the mask counts characters, not bytes.
    EXPECT_EQ(etiqueta.GetText(), "********");
    Tocar(kMostrar);
    EXPECT_EQ(clave.GetContentType(), InputField::ContentType::Standard);
    EXPECT_EQ(etiqueta.GetText(), "ñandú 12");
    Tocar(kMostrar);
    EXPECT_EQ(clave.GetContentType(), InputField::ContentType::Password);
    // The field keeps the real text through both changes; only the label's text switches between
    // asterisks and letters.
    EXPECT_EQ(clave.GetText(), "ñandú 12");
    EXPECT_EQ(etiqueta.GetText(), "********");
}

// Nothing is tapped after the address: the first Enter moves the focus, and the password is typed
// into whichever field holds it, so a wrong focus would also spoil the request.
TEST_F(InicioSesionTest, EnterGoesToThePasswordAndThenSignsIn) {
    Cargar("Inicio sesion");
    Rellenar(kCorreo, "ana@correo.co");
    Intro();
    EXPECT_TRUE(Componente<InputField>(kClave).IsFocused());
    Escribir("clave123");
    Intro();
    ASSERT_EQ(transporte->Requests().size(), 1u);
    EXPECT_EQ(UltimaRuta(), "login");
}

TEST_F(InicioSesionTest, LinksLeadToRegistrationAndRecovery) {
    const std::pair<std::string, const char*> casos[] = {{std::string(kForm) + "/GrupoRegistro/Registro", "Registro"},
                                                         {std::string(kForm) + "/Opciones/Olvide", "Recuperar contrasena"}};
    for (const auto& [boton, escena] : casos) {
        Cargar("Inicio sesion");
        Tocar(boton);
        // One more step is run so that the scene change has taken place before its name is read.
        Paso();
        EXPECT_EQ(motor.ActiveSceneName(), escena);
    }
}

// The panel is a root object, so it inherits nothing from the screen's canvas; its scaler must
// repeat the screen's settings or the card would be drawn at another size.
TEST_F(InicioSesionTest, ThePanelStandsOnItsOwnCanvasWithTheScreensScaler) {
    // Set before the load so that both canvases are scaled for this screen from the start.
    UsarPerfil(DeviceProfile::Notch1080x2400());
    Cargar("Inicio sesion");
    Object& panel = Buscar("Verificacion");
    EXPECT_EQ(panel.Parent(), nullptr);
    const Canvas* lienzo = panel.GetComponent<Canvas>();
    // Stops the test here if the canvas is missing, since the pointer is used right below.
    ASSERT_NE(lienzo, nullptr);
    EXPECT_EQ(lienzo->SortingOrder(), 500);
    EXPECT_NE(panel.GetComponent<Raycaster>(), nullptr);
    const auto& suya = *panel.GetComponent<ScreenScaler>();
    const auto& pantalla = Componente<ScreenScaler>("Lienzo");
    EXPECT_EQ(suya.UiScaleMode(), pantalla.UiScaleMode());
    EXPECT_EQ(suya.ReferenceResolution(), pantalla.ReferenceResolution());
    EXPECT_EQ(suya.GetScreenMatchMode(), pantalla.GetScreenMatchMode());
    EXPECT_EQ(suya.MatchWidthOrHeight(), pantalla.MatchWidthOrHeight());
    // The outcome of the four equal settings above: both canvases end up with the same factor on
    // this phone.
    EXPECT_EQ(lienzo->ScaleFactor(), Componente<Canvas>("Lienzo").ScaleFactor());
    EXPECT_TRUE(Igual(Componente<Image>(kVerificar).GetColor(), VerificarCorreo::colorBotones));
    const auto& codigo = Componente<InputField>(kCodigo);
    EXPECT_EQ(codigo.CharacterLimit(), 6);
    EXPECT_EQ(codigo.GetContentType(), InputField::ContentType::IntegerNumber);

    // The notice lies above it.
    AbrirPanel();
    Aviso::Mostrar("Encima del panel.");
    Paso();
    // A point close to the corner, where the notice's background must be hit before anything of
    // the panel. Comparing addresses checks that it is that very object.
    EXPECT_EQ(&UiRaycast::TopmostAt({10, 10})->GetObject(), &Buscar("Aviso/Fondo"));
}

TEST_F(InicioSesionTest, ACodeThatIsNotSixDigitsIsRefusedInThePanel) {
    Cargar("Inicio sesion");
    AbrirPanel();
    // Taken once the panel is open, so it includes the login request; a refused code must add
    // none.
    const size_t pedidos = transporte->Requests().size();
    for (const char* codigo : {"", "12345"}) {
        SCOPED_TRACE(codigo);
        Tocar(kCodigo);
        // Six deletions cover the longest code the field admits, so no digit of an earlier round
        // is left.
        Borrar(6);
        Escribir(codigo);
        Tocar(kVerificar);
        EXPECT_EQ(TextoPanel(), "El código tiene 6 dígitos.");
        // The refusal happens before any request, so the button must not be left waiting for an
        // answer.
        EXPECT_TRUE(BotonActivo(kVerificar));
        EXPECT_EQ(transporte->Requests().size(), pedidos);
    }
}

// The panel normalises the address when it opens, so unlike the login request, which keeps the
// capitals, this one carries it in lower case.
TEST_F(InicioSesionTest, VerifyingSignsInWithThePanelsLowerCasedAddress) {
    Cargar("Inicio sesion");
    AbrirPanel("  ANA@Correo.CO ");
    // Enter in the code field presses "Verificar".
    Rellenar(kCodigo, "123456");
    Intro();
    EXPECT_EQ(UltimaRuta(), "registro/verificar");
    EXPECT_EQ(UltimoFormulario(),
              (std::vector<std::pair<std::string, std::string>>{{"Email", "ana@correo.co"}, {"codigo", "123456"}}));
    EXPECT_FALSE(BotonActivo(kVerificar));
    // Verifying answers like a login, with token and role, so the visitor enters directly. The
    // address in the body differs again and must be ignored in favour of the panel's.
    Responder(R"({"status": "OK", "message": "Correo verificado", "token": "tok", "rol": 2, "email": "otra@correo.co"})");
    EXPECT_EQ(motor.ActiveSceneName(), "Administrador");
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");
    EXPECT_EQ(ApiTelvarion::Token(), "tok");
}

TEST_F(InicioSesionTest, RefusalsAndResendAnswersAreWrittenInThePanel) {
    Cargar("Inicio sesion");
    AbrirPanel("ANA@correo.co");
    Rellenar(kCodigo, "654321");
    Tocar(kVerificar);
    Responder(R"({"status": "ERROR", "message": "El código no es válido o ya venció."})");
    EXPECT_EQ(TextoPanel(), "El código no es válido o ya venció.");
    EXPECT_TRUE(BotonActivo(kVerificar));
    // The code is not typed again: the refusal left it in the field, otherwise the six-digit
    // message would appear here instead of the connection one.
    Tocar(kVerificar);
    transporte->Fail("sin red");
    Paso(2);
    EXPECT_EQ(TextoPanel(), kSinConexion);
    EXPECT_TRUE(BotonActivo(kVerificar));

    // Resending is reported whatever the status, and the button stays as it was.
    Tocar(kReenviar);
    EXPECT_EQ(UltimaRuta(), "registro/reenviar");
    EXPECT_EQ(UltimoFormulario(), (std::vector<std::pair<std::string, std::string>>{{"Email", "ana@correo.co"}}));
    // Checked while the request is still pending: unlike Verificar, this button is not switched
    // off for the wait.
    EXPECT_TRUE(BotonActivo(kReenviar));
    Responder(R"({"status": "OK", "message": "Te enviamos un código nuevo."})");
    EXPECT_EQ(TextoPanel(), "Te enviamos un código nuevo.");
    EXPECT_FALSE(AvisoAbierto());
    // An OK to a resend only brings a message; it must not be taken for the OK that signs the
    // visitor in.
    EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
}

TEST_F(InicioSesionTest, OpeningAgainKeepsOnlyTheLastAddressAndEmptiesTheCode) {
    Cargar("Inicio sesion");
    auto& verificar = Componente<VerificarCorreo>("Verificacion");
    // The panel is opened directly, with no login before it, so nothing but its own arguments can
    // set the address and the message.
    verificar.Mostrar("primera@correo.co", "Primero");
    Rellenar(kCodigo, "111");
    // Called with the panel already open. The new address replaces the first one, trimmed and
    // lower-cased, and the three digits typed for the earlier code are dropped.
    verificar.Mostrar(" SEGUNDA@Correo.co", "Segundo");
    EXPECT_EQ(verificar.Email(), "segunda@correo.co");
    EXPECT_EQ(TextoPanel(), "Segundo");
    EXPECT_EQ(Componente<InputField>(kCodigo).GetText(), "");
    // Hidden, the panel hands its messages to the notice.
    Buscar("Verificacion/Panel").SetActive(false);
    verificar.EnPanel("Al aviso");
    EXPECT_EQ(TextoDelAviso(), "Al aviso");
}

TEST_F(InicioSesionTest, AVisitorWithoutACodeGoesBackToTheFormByButtonOrBackKey) {
    Cargar("Inicio sesion");
    AbrirPanel();
    Tocar(kVolver);
    EXPECT_FALSE(Visible("Verificacion/Panel"));
    AbrirPanel();
    // The back key closes the panel and goes no further: the scene must remain the login one.
    Atras();
    EXPECT_FALSE(Visible("Verificacion/Panel"));
    EXPECT_EQ(motor.ActiveSceneName(), "Inicio sesion");
    // With the panel gone the form takes touches again.
    Tocar(kCorreo);
    // Focus proves that the tap got through to the field, which a panel still lying over the form
    // would have caught.
    EXPECT_TRUE(Componente<InputField>(kCorreo).IsFocused());
}

// Every state a visitor sees, on two phones, against the reference pictures.
class CapturasInicioSesion : public InicioSesionTest, public ::testing::WithParamInterface<DeviceProfile> {};

// One continuous walk, so the order counts: each picture starts from the state the previous step
// left behind, and moving a step changes the pictures after it.
TEST_P(CapturasInicioSesion, EveryStateLooksAsItsReference) {
    UsarPerfil(GetParam());
    Cargar("Inicio sesion");
    EXPECT_TRUE(Captura("inicio-sesion", "vacio"));
    // Types nothing and only taps the button, so both fields end up marked behind the notice.
    Entrar("", "");
    EXPECT_TRUE(Captura("inicio-sesion", "aviso-campos-vacios"));
    // Closing the notice leaves the marks in place, which is what the next picture shows.
    Tocar("Aviso/Caja/Contenido/BotonAceptar");
    EXPECT_TRUE(Captura("inicio-sesion", "campos-marcados"));
    Rellenar(kCorreo, "ana@correo.co");
    Rellenar(kClave, "clave123");
    Tocar(kMostrar);
    EXPECT_TRUE(Captura("inicio-sesion", "contrasena-visible"));
    Tocar(kEntrar);
    Responder(R"({"status": "NO_VERIFICADO", "message": "Tu correo aún no está verificado. Escribe el código que te enviamos."})");
    EXPECT_TRUE(Captura("inicio-sesion", "verificacion"));
    // Three digits are too few, so the panel refuses them by itself and no answer has to be
    // supplied.
    Rellenar(kCodigo, "123");
    Tocar(kVerificar);
    EXPECT_TRUE(Captura("inicio-sesion", "verificacion-codigo-corto"));
}

// Runs the walk once for each profile that PerfilesDeCaptura supplies; NombreDePerfil builds the
// name that tells the runs apart in the results.
INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasInicioSesion, PerfilesDeCaptura(), NombreDePerfil);

} // namespace
