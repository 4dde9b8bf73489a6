/*
 * Drives the profile screen through its controls and checks what it sends, shows and marks for
 * each scripted answer. Tests usually start with AbrirPerfil(), which signs in and loads the scene
 * with a profile reply, and then use Pedir() to queue a reply, tap a button and wait. The email
 * and password changes take two requests: confirming the current password opens a panel, and the
 * panel's button sends the change. Request numbers count from the profile load, which is request
 * 0, so an unchanged count shows that the screen refused an input by itself.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PantallaCuentas.h"
#include "engine/settings/Settings.h"

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The colour of a field without a mark; kRojoSuave is the colour of a refused one.
constexpr engine::Color kBlanco{1, 1, 1, 1};
constexpr engine::Color kRojoSuave{1, 0.6f, 0.6f, 1};
constexpr const char* kPerfil = R"({"status":"OK","message":"","Nombre":"Ana Ruiz","Email":"ana@correo.co","rol":1})";
// The status, not the message, tells this answer from an ordinary ERROR, which leaves the screen
// open with a notice.
constexpr const char* kVencida = R"({"status":"NO_AUTENTICADO","message":"Tu sesión terminó."})";

// These are object paths in the scene, so renaming or moving an object there breaks the tests that
// use it. The two panels are roots of their own, outside Perfil.
const std::string kCampoNombre = "Perfil/Vista/Formulario/CambiarNombre/Fila/NombreNuevo";
const std::string kBotonNombre = "Perfil/Vista/Formulario/CambiarNombre/Fila/EditarNombre";
const std::string kActualCorreo = "Perfil/Vista/Formulario/CambiarCorreo/Fila/ContrasenaActual";
const std::string kValidarCorreo = "Perfil/Vista/Formulario/CambiarCorreo/Fila/Validar";
const std::string kActualContra = "Perfil/Vista/Formulario/CambiarContrasena/Fila/ContrasenaActual";
const std::string kValidarContra = "Perfil/Vista/Formulario/CambiarContrasena/Fila/Validar";
const std::string kCorreoNuevo = "PanelCorreo/Tarjeta/CorreoNuevo/Campo";
const std::string kBotonCorreo = "PanelCorreo/Tarjeta/EditarCorreo";
const std::string kContraNueva = "PanelContrasena/Tarjeta/ContrasenaNueva/Campo";
const std::string kConfirmar = "PanelContrasena/Tarjeta/ConfirmarContrasena/Campo";
const std::string kBotonContra = "PanelContrasena/Tarjeta/EditarContrasena";

class EditarUsuarioTest : public PantallaCuentas {
protected:
    // Signed in, the profile answered `perfil`.
    void AbrirPerfil(const std::string& perfil = kPerfil) {
        // The session has to be stored before the load, since without a token the screen goes
        // straight to the login scene and sends nothing.
        IniciarSesion();
        Responder("perfil", perfil);
        Cargar("Perfil");
        Esperar();
    }
    std::string Dato(const std::string& fila) const {
        return Componente<engine::Label>("Perfil/Vista/Formulario/Datos/" + fila + "/Valor").GetText();
    }
    
    // The reply is queued before the tap because the tap is what sends the request. Use it only
    // where a request is expected; inputs the screen refuses are tested with Tocar alone.
    void Pedir(const std::string& boton, const std::string& ruta, const std::string& respuesta) {
        Responder(ruta, respuesta);
        Tocar(boton);
        Esperar();
    }
    // The current password confirmed for the password panel.
    void AbrirPanelContrasena(const std::string& actual) {
        Rellenar(kActualContra, actual);
        Pedir(kValidarContra, "perfil/verificar-contrasena", R"({"status":"OK","message":"Correcta."})");
    }
};

TEST_F(EditarUsuarioTest, WithoutATokenTheLoginSceneLoadsAndNothingIsSent) {
    // IniciarSesion is left out on purpose, so the store holds no token when the screen starts.
    Cargar("Perfil");
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_EQ(Peticiones(), 0u);
}

TEST_F(EditarUsuarioTest, TheProfileFillsTheLabelsOnlyWhenItArrives) {
    AbrirPerfil();
    EXPECT_EQ(transporte->Requests().at(0).method, "GET");
    EXPECT_EQ(UltimaRuta(), "perfil");
    EXPECT_EQ(Dato("Nombre"), "Ana Ruiz");
    EXPECT_EQ(Dato("Correo"), "ana@correo.co");
    // The reply carries no password: the eight asterisks are the screen's own text, shown once the
    // profile has loaded.
    EXPECT_EQ(Dato("Contrasena"), "********");
    EXPECT_EQ(TextoDelAviso(), "");
    EXPECT_EQ(Componente<engine::InputField>(kCampoNombre).CharacterLimit(), 50);
    EXPECT_EQ(Componente<engine::InputField>(kCorreoNuevo).CharacterLimit(), 100);
    // The four password fields share one limit of 12 characters, against 50 for the name and 100
    // for the address.
    for (const std::string& campo : {kActualCorreo, kActualContra, kContraNueva, kConfirmar})
        EXPECT_EQ(Componente<engine::InputField>(campo).CharacterLimit(), 12) << campo;

    // The first reply carries a Nombre although it is an ERROR, to show that the name is then
    // ignored. The second is not JSON, and the screen reports it with the same text as a lost
    // connection.
    const std::pair<const char*, const char*> fallos[] = {
        {R"({"status":"ERROR","message":"No se pudo cargar tu perfil.","Nombre":"X"})", "No se pudo cargar tu perfil."},
        {"<html>502</html>", "No hay conexión con el servidor. Revisa tu internet."},
    };
    for (const auto& [respuesta, mensaje] : fallos) {
        AbrirPerfil(respuesta);
        EXPECT_EQ(TextoDelAviso(), mensaje);
        // Even the asterisks are missing after a failed load, so nothing on the screen passes for
        // a loaded profile.
        EXPECT_EQ(Dato("Nombre"), "");
        EXPECT_EQ(Dato("Contrasena"), "");
    }
}

TEST_F(EditarUsuarioTest, AnExpiredSessionOnAnyOfTheFiveAnswersLoadsTheLogin) {
    // The name selects the profile reply and labels a failure; the action takes the open screen up
    // to the request that is answered with kVencida.
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
    };
    // The first action is empty because there the profile request itself gets the expired answer.
    // The email and password cases first need an OK to the confirmation, since their buttons are
    // on the panels it opens.
    const Caso casos[] = {
        {"perfil", [] {}},
        {"verificar", [this] {
             Rellenar(kActualCorreo, "Clave#1");
             Pedir(kValidarCorreo, "perfil/verificar-contrasena", kVencida);
         }},
        {"nombre", [this] {
             Rellenar(kCampoNombre, "Luis");
             Pedir(kBotonNombre, "perfil/nombre", kVencida);
         }},
        {"correo", [this] {
             Rellenar(kActualCorreo, "Clave#1");
             Pedir(kValidarCorreo, "perfil/verificar-contrasena", R"({"status":"OK","message":""})");
             Rellenar(kCorreoNuevo, "luis@correo.co");
             Pedir(kBotonCorreo, "perfil/correo", kVencida);
         }},
        {"contrasena", [this] {
             AbrirPanelContrasena("Clave#1");
             Rellenar(kContraNueva, "Nueva#2024");
             Rellenar(kConfirmar, "Nueva#2024");
             Pedir(kBotonContra, "perfil/contrasena", kVencida);
         }},
    };
    for (const Caso& caso : casos) {
        // Comparing through std::string compares the text, where two const char* would compare
        // addresses. For "perfil" the load gets kVencida; the other four load normally and meet it
        // in their action.
        AbrirPerfil(caso.nombre == std::string("perfil") ? kVencida : kPerfil);
        caso.accion();
        EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion) << caso.nombre;
    }
}

TEST_F(EditarUsuarioTest, ConfirmingThePasswordOpensItsPanelOrMarksTheField) {
    AbrirPerfil();
    EXPECT_FALSE(Visible("PanelCorreo"));
    EXPECT_FALSE(Visible("PanelContrasena"));
    EXPECT_EQ(ColorDe(kActualCorreo), kBlanco);

    Tocar(kValidarCorreo);  // empty: marked, silent, nothing sent
    EXPECT_EQ(ColorDe(kActualCorreo), kRojoSuave);
    EXPECT_EQ(TextoDelAviso(), "");
    // Only the profile request has been made, so the empty password was stopped on the screen.
    EXPECT_EQ(Peticiones(), 1u);

    // The spaces at both ends must reach the server as typed: a password is not trimmed, unlike
    // the name and the address.
    Rellenar(kActualCorreo, " mala ");
    // The three-frame delay leaves a gap between the request and its answer. The check right after
    // the tap falls in that gap and sees the old mark gone before the rejection puts it back.
    Responder("perfil/verificar-contrasena", R"({"status":"ERROR","message":"La contraseña no es correcta."})")
        .AfterFrames(3);
    Tocar(kValidarCorreo);
    EXPECT_EQ(ColorDe(kActualCorreo), kBlanco);  // the earlier mark goes as the request leaves
    Esperar();
    EXPECT_EQ(CamposDe(1), (Campos{{"contrasena_actual", " mala "}}));
    EXPECT_EQ(ColorDe(kActualCorreo), kRojoSuave);
    EXPECT_EQ(TextoDelAviso(), "La contraseña no es correcta.");
    EXPECT_FALSE(Visible("PanelCorreo"));
    CerrarAviso();

    // A transfer that fails outright marks the field just as a rejection does, but shows the
    // connection text because there is no server message.
    transporte->Fail("sin red");
    Tocar(kValidarCorreo);
    Esperar();
    EXPECT_EQ(TextoDelAviso(), "No hay conexión con el servidor. Revisa tu internet.");
    EXPECT_EQ(ColorDe(kActualCorreo), kRojoSuave);
    CerrarAviso();

    // Success is silent: the panel opens and the message "Correcta." is not shown. The password
    // stays in its field, and the later change request sends it again.
    Pedir(kValidarCorreo, "perfil/verificar-contrasena", R"({"status":"OK","message":"Correcta."})");
    EXPECT_TRUE(Visible("PanelCorreo"));
    EXPECT_FALSE(Visible("PanelContrasena"));
    EXPECT_EQ(TextoDelAviso(), "");
    EXPECT_EQ(ColorDe(kActualCorreo), kBlanco);
    EXPECT_EQ(Componente<engine::InputField>(kActualCorreo).GetText(), " mala ");
}

TEST_F(EditarUsuarioTest, ANameChangeSendsTheTrimmedNameAndShowsIt) {
    AbrirPerfil();
    // Three spaces are blank once trimmed, so the request count stays at 1, and neither a notice
    // nor a request follows.
    Rellenar(kCampoNombre, "   ");
    Tocar(kBotonNombre);
    EXPECT_EQ(Peticiones(), 1u);  // a blank name does nothing at all
    EXPECT_EQ(TextoDelAviso(), "");

    Vaciar(kCampoNombre);
    Rellenar(kCampoNombre, "  Luis Gómez ");
    // The typed "  Luis Gómez " goes out as "Luis Gómez", with the inner space kept. After the
    // ERROR the label still has the old name.
    Pedir(kBotonNombre, "perfil/nombre", R"({"status":"ERROR","message":"El nombre no es válido."})");
    EXPECT_EQ(CamposDe(1), (Campos{{"nuevo_valor", "Luis Gómez"}}));
    EXPECT_EQ(TextoDelAviso(), "El nombre no es válido.");
    EXPECT_EQ(Dato("Nombre"), "Ana Ruiz");
    CerrarAviso();

    // Nothing is retyped, because the rejected name is still in the field. This reply holds no
    // name, so the label's new text comes from what was typed; the field is emptied only now.
    Pedir(kBotonNombre, "perfil/nombre", R"({"status":"OK","message":"Nombre actualizado."})");
    EXPECT_EQ(TextoDelAviso(), "Nombre actualizado.");
    EXPECT_EQ(Dato("Nombre"), "Luis Gómez");
    EXPECT_EQ(Componente<engine::InputField>(kCampoNombre).GetText(), "");
    EXPECT_EQ(engine::Settings::Current().GetString("usuario_nombre"), "Ana");  // the session keeps its name
}

TEST_F(EditarUsuarioTest, AnEmailChangeIsCheckedAndANewAddressToVerifyEndsTheSession) {
    AbrirPerfil();
    Rellenar(kActualCorreo, "Clave#1");
    Pedir(kValidarCorreo, "perfil/verificar-contrasena", R"({"status":"OK","message":""})");

    // One address has no dot after the @ and the other has a space inside. Both are refused on the
    // screen with the same notice and mark.
    for (const char* malo : {"luis@correo", "luis @correo.co"}) {
        Vaciar(kCorreoNuevo);
        Rellenar(kCorreoNuevo, malo);
        Tocar(kBotonCorreo);
        EXPECT_EQ(TextoDelAviso(), "Escribe un correo válido.") << malo;
        EXPECT_EQ(ColorDe(kCorreoNuevo), kRojoSuave);
        CerrarAviso();
    }
    // The two requests are the profile and the confirmation, so neither bad address was sent.
    EXPECT_EQ(Peticiones(), 2u);

    Vaciar(kCorreoNuevo);
    // The outer spaces are trimmed but the capitals are kept, and the password confirmed earlier
    // goes along with the new address.
    Rellenar(kCorreoNuevo, "  Luis@Correo.co ");
    Pedir(kBotonCorreo, "perfil/correo", R"({"status":"ERROR","message":"Ese correo ya está en uso."})");
    EXPECT_EQ(CamposDe(2), (Campos{{"contrasena_actual", "Clave#1"}, {"nuevo_valor", "Luis@Correo.co"}}));
    EXPECT_EQ(TextoDelAviso(), "Ese correo ya está en uso.");
    EXPECT_EQ(Dato("Correo"), "ana@correo.co");
    EXPECT_TRUE(Visible("PanelCorreo"));
    EXPECT_EQ(ColorDe(kCorreoNuevo), kRojoSuave);  // the screen never clears this mark
    CerrarAviso();

    // Here NO_VERIFICADO means that the change was accepted but the new address awaits
    // verification, so the screen drops the session and loads the login instead of showing the new
    // address.
    Pedir(kBotonCorreo, "perfil/correo", R"({"status":"NO_VERIFICADO","message":"Verifica tu nuevo correo."})");
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Email(), "ana@correo.co");  // the last sign-in's address stays
}

TEST_F(EditarUsuarioTest, ANewPasswordFollowsTheAsciiRuleAndASuccessEmptiesThePanel) {
    AbrirPerfil();
    // A different password in the email row shows later that the two rows are independent: it is
    // not the one sent with the change, and success does not empty it.
    Rellenar(kActualCorreo, "Otra#1");
    AbrirPanelContrasena("Clave#1");
    ASSERT_TRUE(Visible("PanelContrasena"));

    struct Caso {
        const char* nueva;
        const char* confirmacion;
        const char* mensaje;
        bool confirmacionMarcada;
    };
    // The match is checked before the rule, and two empty fields also count as not matching.
    // "Élefante1!" has ten characters, a digit and a symbol, but É is not an A to Z capital;
    // "Abcdefgh1" has nine characters and lacks a symbol. A mismatch marks both fields, a broken
    // rule only the new password.
    const Caso casos[] = {
        {"", "", "Las contraseñas no coinciden.", true},
        {"Nueva#2024", "nueva#2024", "Las contraseñas no coinciden.", true},
        {"Élefante1!", "Élefante1!", "La contraseña debe tener mínimo 8 caracteres, con mayúscula, minúscula, número y símbolo.", false},
        {"Abcdefgh1", "Abcdefgh1", "La contraseña debe tener mínimo 8 caracteres, con mayúscula, minúscula, número y símbolo.", false},
    };
    for (const Caso& caso : casos) {
        Vaciar(kContraNueva);
        Vaciar(kConfirmar);
        Rellenar(kContraNueva, caso.nueva);
        Rellenar(kConfirmar, caso.confirmacion);
        Tocar(kBotonContra);
        EXPECT_EQ(TextoDelAviso(), caso.mensaje) << caso.nueva;
        EXPECT_EQ(ColorDe(kContraNueva), kRojoSuave) << caso.nueva;
        EXPECT_EQ(ColorDe(kConfirmar), caso.confirmacionMarcada ? kRojoSuave : kBlanco) << caso.nueva;
        CerrarAviso();
    }
    // Again only the profile and the confirmation: none of the four pairs was sent.
    EXPECT_EQ(Peticiones(), 2u);

    // "ñ" is this rule's symbol.
    Vaciar(kContraNueva);
    Vaciar(kConfirmar);
    // Nine characters with A as the capital, 1 as the digit and ñ as the symbol, because whatever
    // is outside the ASCII letters and digits counts as one.
    Rellenar(kContraNueva, "Abcdefg1ñ");
    Rellenar(kConfirmar, "Abcdefg1ñ");
    Pedir(kBotonContra, "perfil/contrasena", R"({"status":"OK","message":"Contraseña actualizada."})");
    // The confirmation field is compared on the screen and not sent; the request holds only the
    // current and the new password.
    EXPECT_EQ(CamposDe(2), (Campos{{"contrasena_actual", "Clave#1"}, {"nueva", "Abcdefg1ñ"}}));
    EXPECT_EQ(TextoDelAviso(), "Contraseña actualizada.");
    EXPECT_EQ(ColorDe(kContraNueva), kBlanco);
    // Success empties the three fields of the password change and closes its panel, so a second
    // change has to start again from the current password.
    for (const std::string& campo : {kActualContra, kContraNueva, kConfirmar})
        EXPECT_EQ(Componente<engine::InputField>(campo).GetText(), "") << campo;
    EXPECT_EQ(Componente<engine::InputField>(kActualCorreo).GetText(), "Otra#1");
    EXPECT_FALSE(Visible("PanelContrasena"));
}

} // namespace
