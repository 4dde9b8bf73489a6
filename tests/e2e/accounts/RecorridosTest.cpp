// A journey per account screen, through the screens themselves, against the reference service.
#include <string>

#include "RecorridoCuentas.h"
#include "app/api/RespuestaSesion.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace {

// Covers the whole path from an empty form to a signed-in session, with the mailed code read from
// the service itself.
TEST_F(RecorridoCuentas, ANewVisitorRegistersVerifiesTheMailedCodeAndLandsInTheMenu) {
    const std::string f = "Registro/Vista/Formulario/";
    Cargar("Registro");
    Elegir(f + "Pais/Lista", "Colombia");
    // Only the country is fixed by name; department and municipality take whatever the service
    // lists first. Primera runs before Elegir and waits until the list holds more than the entry
    // at index 0, which is not a real option.
    Elegir(f + "Lugar/Departamento/Lista", Primera(f + "Lugar/Departamento/Lista"));
    Elegir(f + "Lugar/Municipio/Lista", Primera(f + "Lugar/Municipio/Lista"));
    Rellenar(f + "Nombre/Campo", "  Ana María ");
    // Typed with a blank and capitals on purpose: the code is looked up below, and the session's
    // email compared, in trimmed lower case.
    Rellenar(f + "Correo/Campo", " Ana.Maria@Ejemplo.com ");
    Rellenar(f + "Contrasena/Campo", "Ñandú#2026");
    Rellenar(f + "Confirmar/Campo", "Ñandú#2026");
    Tocar(f + "Terminos/Casilla");
    Tocar(f + "Registrar");
    Hasta([&] { return Visible("Verificacion/Panel"); }, "el panel de verificación");
    EXPECT_FALSE(AvisoAbierto());

    // The code the service mailed to the trimmed address, typed into the panel.
    const std::string codigo = servicio.UltimoCodigo("ana.maria@ejemplo.com");
    // Stops here if no code was mailed, rather than typing an empty one and waiting for the menu
    // in vain.
    ASSERT_EQ(codigo.size(), 6u);
    Rellenar("Verificacion/Panel/Tarjeta/GrupoCodigo/Codigo", codigo);
    Tocar("Verificacion/Panel/Tarjeta/Verificar");
    Hasta([&] { return motor.ActiveSceneName() == ApiTelvarion::EscenaMenu; }, "el menú");
    // Verifying the code is enough to open the session; no separate sign-in takes place.
    EXPECT_TRUE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Email(), "ana.maria@ejemplo.com");
}

TEST_F(RecorridoCuentas, AVisitorRecoversAForgottenPassword) {
    // The account is made straight in the service, so the journey starts at the forgotten
    // password.
    servicio.NuevoVisitante("Luis", "luis@ejemplo.com", "Vieja#2026");
    const std::string f = "Recuperar contrasena/Vista/Formulario/";
    Cargar("Recuperar contrasena");
    Rellenar(f + "Correo/Campo", " Luis@Ejemplo.com");
    Tocar(f + "EnviarCodigo");
    Hasta([&] { return Visible(f + "PanelCodigo"); }, "el panel del código");
    // A notice comes with each new panel and is closed before the next fields are filled in.
    CerrarAviso();

    Rellenar(f + "PanelCodigo/Codigo", servicio.UltimoCodigo("luis@ejemplo.com"));
    Tocar(f + "PanelCodigo/Botones/ValidarCodigo");
    Hasta([&] { return Visible(f + "PanelNuevaContra"); }, "el panel de la contraseña nueva");
    CerrarAviso();

    Rellenar(f + "PanelNuevaContra/NuevaContra", "Nueva#2027");
    Rellenar(f + "PanelNuevaContra/ConfirmarContra", "Nueva#2027");
    Tocar(f + "PanelNuevaContra/CambiarContra");
    // Once the password is changed the code panel is hidden again, and the notice is left open for
    // the check below.
    Hasta([&] { return !Visible(f + "PanelCodigo"); }, "el cierre de los paneles");
    EXPECT_TRUE(AvisoAbierto());

    // Asked of the service directly, not through the screens: the new password must work and the
    // old one must not.
    EXPECT_EQ(servicio.Post("login", {{"Email", "luis@ejemplo.com"}, {"Contrasena", "Nueva#2027"}}).Status(), "OK");
    EXPECT_NE(servicio.Post("login", {{"Email", "luis@ejemplo.com"}, {"Contrasena", "Vieja#2026"}}).Status(), "OK");
}

TEST_F(RecorridoCuentas, AVisitorChangesNamePasswordAndEmailOnTheProfile) {
    RespuestaSesion sesion;
    sesion.token = servicio.NuevoVisitante("Marta", "marta@ejemplo.com", "Clave#2026");
    sesion.rol = 1;
    // The session is stored before the scene loads, so the profile opens as Marta without passing
    // through the sign-in screen.
    ApiTelvarion::GuardarSesion(sesion, "marta@ejemplo.com");
    const std::string f = "Perfil/Vista/Formulario/";
    auto dato = [&](const std::string& fila) {
        // Finds the label and reads it anew on every call, so a wait built on it sees the text
        // change.
        return Componente<engine::Label>(f + "Datos/" + fila + "/Valor").GetText();
    };
    Cargar("Perfil");
    Hasta([&] { return dato("Correo") == "marta@ejemplo.com"; }, "el perfil");
    // Needs no wait of its own, as the email shown above means the profile has arrived.
    EXPECT_EQ(dato("Nombre"), "Marta");

    Rellenar(f + "CambiarNombre/Fila/NombreNuevo", " Marta Gil ");
    Tocar(f + "CambiarNombre/Fila/EditarNombre");
    // The blanks typed around the name must be gone from what the profile shows.
    Hasta([&] { return dato("Nombre") == "Marta Gil"; }, "el nombre nuevo");
    CerrarAviso();

    Rellenar(f + "CambiarContrasena/Fila/ContrasenaActual", "Clave#2026");
    // The panel for the new password opens only after the current one has been validated.
    Tocar(f + "CambiarContrasena/Fila/Validar");
    Hasta([&] { return Visible("PanelContrasena"); }, "el panel de la contraseña");
    Rellenar("PanelContrasena/Tarjeta/ContrasenaNueva/Campo", "Otra#2027");
    Rellenar("PanelContrasena/Tarjeta/ConfirmarContrasena/Campo", "Otra#2027");
    Tocar("PanelContrasena/Tarjeta/EditarContrasena");
    Hasta([&] { return !Visible("PanelContrasena"); }, "el cambio de contraseña");
    CerrarAviso();

    // This is the password set in the step before, so the two steps cannot be swapped.
    Rellenar(f + "CambiarCorreo/Fila/ContrasenaActual", "Otra#2027");
    Tocar(f + "CambiarCorreo/Fila/Validar");
    Hasta([&] { return Visible("PanelCorreo"); }, "el panel del correo");
    Rellenar("PanelCorreo/Tarjeta/CorreoNuevo/Campo", " marta.gil@ejemplo.com ");
    Tocar("PanelCorreo/Tarjeta/EditarCorreo");
    // Changing the email ends the session and leads back to sign-in, so this step has to come
    // last.
    Hasta([&] { return motor.ActiveSceneName() == ApiTelvarion::EscenaInicioSesion; }, "la vuelta al inicio de sesión");
    EXPECT_FALSE(ApiTelvarion::HaySesion());

    // The new address waits for its code; the account signs in there with the new password.
    EXPECT_EQ(servicio.UltimoCodigo("marta.gil@ejemplo.com").size(), 6u);
    // NO_VERIFICADO, not OK, is the answer wanted: the account is already under the new address,
    // but its code has not been entered.
    const auto login = servicio.Post("login", {{"Email", "marta.gil@ejemplo.com"}, {"Contrasena", "Otra#2027"}});
    EXPECT_EQ(login.Status(), "NO_VERIFICADO") << login.Mensaje();
}

} // namespace
