// Each form's password rule in the app and the rule the service applies to the route that form
// sends, held to one table: a password one side takes, the other takes too.
#include <gtest/gtest.h>

#include "app/accounts/ReglasContrasena.h"
#include "engine/text/Unicode.h"
#include "service/src/accounts/Reglas.h"
#include "CasosContrasena.h"

TEST(ReglasCompartidas, LaAppYElServicioAceptanLasMismasContrasenas) {
    for (const auto& caso : prueba::CasosContrasena()) {
        EXPECT_EQ(servicio::Reglas::EsContrasenaValida(caso.contrasena), caso.registro) << caso.contrasena;
        EXPECT_EQ(servicio::Reglas::EsContrasenaValidaPerfil(caso.contrasena), caso.perfil) << caso.contrasena;
        if (engine::Unicode::Utf16Length(caso.contrasena) > 12) continue;  // cannot be typed in the app
        EXPECT_EQ(ReglasContrasena::SeguraParaRegistro(caso.contrasena), caso.registro) << caso.contrasena;
        EXPECT_EQ(ReglasContrasena::SeguraParaPerfil(caso.contrasena), caso.perfil) << caso.contrasena;
    }
}
