// Every state of the account screens a visitor sees, on two phones, compared with the reference
// pictures under tests/references/accounts.
#include <string>

#include "PantallaCuentas.h"
#include "engine/platform/DeviceProfile.h"

namespace {

constexpr const char* kPaises =
    R"({"status":"OK","message":"","opciones":[{"id":"57","nombre":"Colombia"},{"id":"593","nombre":"Ecuador"},{"id":"51","nombre":"Perú"}]})";
constexpr const char* kPerfil = R"({"status":"OK","message":"","Nombre":"Ana Ruiz","Email":"ana@correo.co","rol":1})";

class CapturasCuentas : public PantallaCuentas, public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    // Runs after the base constructor, so the parameter's profile is in force before a test loads
    // its scene.
    CapturasCuentas() { UsarPerfil(GetParam()); }
};

TEST_P(CapturasCuentas, Registro) {
    const std::string f = "Registro/Vista/Formulario/";
    // Queued before the load, because the scene asks for the countries as it starts.
    Responder("paises", kPaises);
    Cargar("Registro");
    Esperar();
    EXPECT_TRUE(Captura("accounts", "registro-vacio"));

    Tocar(f + "Pais/Lista");
    EXPECT_TRUE(Captura("accounts", "registro-lista-abierta"));
    Tocar("Lista desplegable/Panel/Contenido/Opcion 1");
    Esperar();

    Rellenar(f + "Nombre/Campo", "Ana Ruiz");
    // This address has no dot after the @, and the two passwords below differ in their last digit,
    // so one press of Registrar meets several mistakes at once.
    Rellenar(f + "Correo/Campo", "ana@correo");
    Rellenar(f + "Contrasena/Campo", "Clave#2024");
    Rellenar(f + "Confirmar/Campo", "Clave#2025");
    Tocar(f + "Terminos/Casilla");
    Tocar(f + "Registrar");
    EXPECT_TRUE(Captura("accounts", "registro-errores-aviso"));
    // The errors are pictured twice: under the notice, and then without it and with the
    // MostrarContrasena box tapped.
    CerrarAviso();
    Tocar(f + "MostrarContrasena/Casilla");
    EXPECT_TRUE(Captura("accounts", "registro-errores"));
}

TEST_P(CapturasCuentas, RegistroVerificacion) {
    const std::string f = "Registro/Vista/Formulario/";
    Responder("paises", kPaises);
    Cargar("Registro");
    Esperar();
    // The lists feed each other: the chosen country leads to the departments and the chosen
    // department to the municipalities. Each reply is therefore queued before the choice that asks
    // for it.
    Responder("departamentos", R"({"status":"OK","message":"","opciones":[{"id":"05","nombre":"Antioquia"}]})");
    Tocar(f + "Pais/Lista");
    Tocar("Lista desplegable/Panel/Contenido/Opcion 1");
    Esperar();
    Responder("municipios", R"({"status":"OK","message":"","opciones":[{"id":"05001","nombre":"Medellín"}]})");
    Tocar(f + "Lugar/Departamento/Lista");
    Tocar("Lista desplegable/Panel/Contenido/Opcion 1");
    Esperar();
    Tocar(f + "Lugar/Municipio/Lista");
    Tocar("Lista desplegable/Panel/Contenido/Opcion 1");
    Rellenar(f + "Nombre/Campo", "Ana Ruiz");
    Rellenar(f + "Correo/Campo", "ana@correo.co");
    Rellenar(f + "Contrasena/Campo", "Clave#2024");
    Rellenar(f + "Confirmar/Campo", "Clave#2024");
    Tocar(f + "Terminos/Casilla");
    EXPECT_TRUE(Captura("accounts", "registro-completo"));
    // Queued after the picture of the filled form; the two passwords match this time, and the next
    // picture shows what the OK answer brings up.
    Responder("registro", R"({"status":"OK","message":"Te enviamos un código de 6 dígitos a tu correo."})");
    Tocar(f + "Registrar");
    Esperar();
    EXPECT_TRUE(Captura("accounts", "registro-verificacion"));
}

// The scripted answers carry the scene forward from the address to the code and from the code to
// the new password, with a picture at three points on the way.
TEST_P(CapturasCuentas, Recuperacion) {
    const std::string f = "Recuperar contrasena/Vista/Formulario/";
    Cargar("Recuperar contrasena");
    EXPECT_TRUE(Captura("accounts", "recuperar-correo"));

    Rellenar(f + "Correo/Campo", "ana@correo.co");
    Responder("recuperar/enviar", R"({"status":"OK","message":"Te enviamos un código a tu correo."})");
    Tocar(f + "EnviarCodigo");
    Esperar();
    EXPECT_TRUE(Captura("accounts", "recuperar-codigo-aviso"));
    // Closed so that the notice is out of the way of the code field.
    CerrarAviso();

    Rellenar(f + "PanelCodigo/Codigo", "123456");
    Responder("recuperar/validar", R"({"status":"OK","message":"Código válido.","permiso":"p"})");
    Tocar(f + "PanelCodigo/Botones/ValidarCodigo");
    Esperar();
    CerrarAviso();
    Rellenar(f + "PanelNuevaContra/NuevaContra", "Nueva#2024");
    EXPECT_TRUE(Captura("accounts", "recuperar-nueva"));
}

TEST_P(CapturasCuentas, Perfil) {
    IniciarSesion();
    Responder("perfil", kPerfil);
    Cargar("Perfil");
    Esperar();
    EXPECT_TRUE(Captura("accounts", "perfil"));

    const std::string f = "Perfil/Vista/Formulario/";
    // Pressed with its password empty, which marks the field without sending anything. The reply
    // queued below is thus left for the password row, and the picture has both rows refused.
    Tocar(f + "CambiarCorreo/Fila/Validar");
    Rellenar(f + "CambiarContrasena/Fila/ContrasenaActual", "Clave#1");
    Responder("perfil/verificar-contrasena", R"({"status":"ERROR","message":"La contraseña no es correcta."})");
    Tocar(f + "CambiarContrasena/Fila/Validar");
    Esperar();
    EXPECT_TRUE(Captura("accounts", "perfil-rechazo"));
    CerrarAviso();

    // A rejected password stays in its field, so pressing again is enough, and this time the
    // answer opens the panel.
    Responder("perfil/verificar-contrasena", R"({"status":"OK","message":""})");
    Tocar(f + "CambiarContrasena/Fila/Validar");
    Esperar();
    Rellenar("PanelContrasena/Tarjeta/ContrasenaNueva/Campo", "Nueva#2024");
    EXPECT_TRUE(Captura("accounts", "perfil-panel-contrasena"));
    // Closed before the email row is used, so that the next picture has only the email panel.
    Tocar("PanelContrasena/Tarjeta/Cancelar");

    Rellenar(f + "CambiarCorreo/Fila/ContrasenaActual", "Clave#1");
    Responder("perfil/verificar-contrasena", R"({"status":"OK","message":""})");
    Tocar(f + "CambiarCorreo/Fila/Validar");
    Esperar();
    // No reply is queued for the change: an address without a dot after the @ is refused before a
    // request is made, and the notice appears with the panel still open.
    Rellenar("PanelCorreo/Tarjeta/CorreoNuevo/Campo", "ana.ruiz@correo");
    Tocar("PanelCorreo/Tarjeta/EditarCorreo");
    EXPECT_TRUE(Captura("accounts", "perfil-panel-correo-aviso"));
}

// Four tests on two profiles make eight runs, so a new picture needs a reference for each profile.
INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasCuentas,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(), engine::DeviceProfile::Notch1080x2400()),
                         [](const auto& info) {
                             std::string nombre = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so hyphens are replaced.
                             for (char& c : nombre)
                                 if (c == '-') c = '_';
                             return nombre;
                         });

} // namespace
