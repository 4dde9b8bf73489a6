// The client's https path against the reference service serving TLS with a test authority.
#include "Protocolo.h"

#include "app/api/RespuestaApi.h"
#include "app/api/Rutas.h"

TEST_F(Protocolo, PorHttpsConLaAutoridadDePrueba) {
    prueba::ServicioDePrueba seguro(prueba::ServicioDePrueba::ConTls);
    ASSERT_TRUE(ApiTelvarion::ConfigurarServidor(seguro.Origen()));

    // Without the authority the peer cannot be verified: no answer, as when offline.
    EXPECT_EQ(Pedir<RespuestaApi>(ApiTelvarion::Get(Rutas::Paises)).status, ApiTelvarion::EstadoSinConexion);

    transporte->TrustAuthorityFile(prueba::ServicioDePrueba::AutoridadTls().string());
    EXPECT_TRUE(IniciarSesion(prueba::ServicioDePrueba::kCorreoAdmin, prueba::ServicioDePrueba::kContrasenaAdmin).Ok());
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaAdministrador);
    EXPECT_TRUE(Pedir<RespuestaApi>(ApiTelvarion::Get(Rutas::Paises)).Ok());
}
