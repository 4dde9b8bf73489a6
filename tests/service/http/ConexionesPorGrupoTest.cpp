// The per-client connection share counts an IPv6 client by its /64: a host that takes a new
// address inside its /64 for each connection still holds one client's share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/src/http/ConexionesPorGrupo.h"

using servicio::ConexionesPorGrupo;

TEST(ConexionesPorGrupo, UnaRedIPv6CuentaComoUnCliente) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> abiertas;  // two connections already open
        std::string otra;                   // and a third one
        bool cabe;
    };
    const std::vector<Caso> casos{
        {"la misma /64", {"2001:db8:1:2::10", "2001:db8:1:2:ffff::9"}, "2001:db8:1:2:abcd::1", false},
        {"otra /64", {"2001:db8:1:2::10", "2001:db8:1:2::11"}, "2001:db8:1:3::10", true},
        {"IPv4, la misma dirección", {"192.0.2.7", "192.0.2.7"}, "192.0.2.7", false},
        {"IPv4, otra dirección", {"192.0.2.7", "192.0.2.7"}, "192.0.2.8", true},
        {"IPv4 dentro de IPv6", {"::ffff:192.0.2.7", "192.0.2.7"}, "::ffff:192.0.2.7", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ConexionesPorGrupo conexiones(2);
        for (const std::string& direccion : caso.abiertas) {
            ASSERT_TRUE(conexiones.Cabe(direccion));
            conexiones.Abrir(direccion);
        }
        EXPECT_EQ(conexiones.Cabe(caso.otra), caso.cabe);
    }
}

TEST(ConexionesPorGrupo, UnaConexionCerradaDevuelveSuLugarYSinLimiteCabenTodas) {
    ConexionesPorGrupo conexiones(1);
    const std::string grupo = conexiones.Abrir("2001:db8::1");
    EXPECT_FALSE(conexiones.Cabe("2001:db8::2"));
    conexiones.Cerrar(grupo);
    EXPECT_TRUE(conexiones.Cabe("2001:db8::2"));

    ConexionesPorGrupo sinLimite(0);
    for (int i = 0; i < 100; ++i) sinLimite.Abrir("2001:db8::1");
    EXPECT_TRUE(sinLimite.Cabe("2001:db8::1"));
}
