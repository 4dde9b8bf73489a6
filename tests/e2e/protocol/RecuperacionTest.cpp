// Password recovery as its screen drives it: code by e-mail, permit, new password, login.
#include <string>

#include "Protocolo.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/Rutas.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

TEST_F(Protocolo, RecuperarLaContrasenaYEntrarConLaNueva) {
    servicio.NuevoVisitante("Luis", "luis@ejemplo.com", "Viejo#2026");
    const std::string tecleado = " Luis@Ejemplo.com ";
    // Every recovery route gets the e-mail trimmed and lower-cased, in a lower-case field.
    const std::string email = Unicode::ToLowerCulture(Unicode::Trim(tecleado));

    WebForm envio;
    envio.Add(Campos::EmailRecuperar, email);
    const auto enviado = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::RecuperarEnviar, envio));
    ASSERT_TRUE(enviado.Ok()) << enviado.status << ": " << enviado.message;
    const std::string codigo = servicio.UltimoCodigo(email);
    ASSERT_EQ(codigo.size(), 6u) << "ningún código en el buzón para " << email;

    // A wrong code gives a sentence to show and no permit.
    WebForm equivocado;
    equivocado.Add(Campos::EmailRecuperar, email).Add(Campos::Codigo, codigo == "000000" ? "111111" : "000000");
    const auto rechazo = Pedir<RespuestaPermiso>(ApiTelvarion::Post(Rutas::RecuperarValidar, equivocado));
    EXPECT_FALSE(rechazo.Ok());
    EXPECT_FALSE(rechazo.message.empty());
    EXPECT_TRUE(rechazo.permiso.empty());

    WebForm validacion;
    validacion.Add(Campos::EmailRecuperar, email).Add(Campos::Codigo, Unicode::Trim(" " + codigo + " "));
    const auto permiso = Pedir<RespuestaPermiso>(ApiTelvarion::Post(Rutas::RecuperarValidar, validacion));
    ASSERT_TRUE(permiso.Ok()) << permiso.status << ": " << permiso.message;
    ASSERT_FALSE(permiso.permiso.empty());

    // The permit goes back unchanged with the new password as typed.
    WebForm cambio;
    cambio.Add(Campos::EmailRecuperar, email)
        .Add(Campos::Permiso, permiso.permiso)
        .Add(Campos::NuevaContra, "Río#Claro9");
    const auto cambiada = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::RecuperarCambiar, cambio));
    ASSERT_TRUE(cambiada.Ok()) << cambiada.status << ": " << cambiada.message;
    EXPECT_FALSE(cambiada.message.empty());

    EXPECT_EQ(IniciarSesion(tecleado, "Viejo#2026").status, "ERROR");
    const auto entrada = IniciarSesion(tecleado, "Río#Claro9");
    ASSERT_TRUE(entrada.Ok()) << entrada.status << ": " << entrada.message;
    EXPECT_EQ(entrada.nombre, "Luis");
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaMenu);
}
