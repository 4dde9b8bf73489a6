// The profile screen's account changes: the password guard, a new password, and a new e-mail
// that signs the user out until it is verified.
#include <string>

#include "Protocolo.h"
#include "app/accounts/EditarUsuario.h"
#include "app/api/Rutas.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

TEST_F(Protocolo, ElPerfilCambiaLaContrasenaYElCorreo) {
    servicio.NuevoVisitante("Sara", "sara@ejemplo.com", "Sabana#2026");
    const auto sesion = IniciarSesion("Sara@Ejemplo.com", "Sabana#2026");
    ASSERT_TRUE(sesion.Ok()) << sesion.status << ": " << sesion.message;

    // The guard of the e-mail and password panels: a wrong password is refused with a sentence
    // and must not end the session.
    WebForm equivocada;
    equivocada.Add(Campos::ContrasenaActual, "Otra#2026");
    const auto rechazo = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::PerfilVerificarContrasena, equivocada));
    EXPECT_FALSE(rechazo.Ok());
    EXPECT_FALSE(rechazo.message.empty());
    EXPECT_TRUE(ApiTelvarion::HaySesion());
    WebForm correcta;
    correcta.Add(Campos::ContrasenaActual, "Sabana#2026");
    EXPECT_TRUE(Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::PerfilVerificarContrasena, correcta)).Ok());

    // A new password keeps the session that set it.
    WebForm clave;
    clave.Add(Campos::ContrasenaActual, "Sabana#2026").Add(Campos::Nueva, "Selva#2027");
    const auto nuevaClave = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::PerfilContrasena, clave));
    ASSERT_TRUE(nuevaClave.Ok()) << nuevaClave.status << ": " << nuevaClave.message;
    EXPECT_TRUE(Pedir<EditarUsuario::DatosUsuario>(ApiTelvarion::Get(Rutas::Perfil)).Ok());
    EXPECT_TRUE(ApiTelvarion::HaySesion());

    // A new e-mail answers NO_VERIFICADO; the screen signs out, and the service has already
    // ended the session.
    WebForm correo;
    correo.Add(Campos::ContrasenaActual, "Selva#2027").Add(Campos::NuevoValor, Unicode::Trim(" Sara@Nuevo.co "));
    const auto cambio = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::PerfilCorreo, correo));
    ASSERT_EQ(cambio.status, "NO_VERIFICADO") << cambio.message;
    EXPECT_FALSE(cambio.message.empty());
    ApiTelvarion::BorrarSesion();
    EXPECT_EQ(servicio.Get(Rutas::Perfil, sesion.token).codigo, 401);

    // Login with the new address opens the verification panel; its code verifies it and signs in.
    EXPECT_EQ(IniciarSesion(" Sara@Nuevo.co", "Selva#2027").status, "NO_VERIFICADO");
    const std::string email = Unicode::ToLowerCulture("Sara@Nuevo.co");
    const std::string codigo = servicio.UltimoCodigo(email);
    ASSERT_EQ(codigo.size(), 6u) << "ningún código en el buzón para " << email;
    WebForm verificacion;
    verificacion.Add(Campos::Email, email).Add(Campos::Codigo, codigo);
    const auto verificada = Pedir<RespuestaSesion>(ApiTelvarion::Post(Rutas::RegistroVerificar, verificacion));
    ASSERT_TRUE(verificada.Ok()) << verificada.status << ": " << verificada.message;
    ApiTelvarion::GuardarSesion(verificada, email);
    ApiTelvarion::IrSegunRol(verificada.rol);
    Paso();
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaMenu);
    const auto perfil = Pedir<EditarUsuario::DatosUsuario>(ApiTelvarion::Get(Rutas::Perfil));
    EXPECT_EQ(perfil.Email, email);
    EXPECT_EQ(perfil.Nombre, "Sara");
}
