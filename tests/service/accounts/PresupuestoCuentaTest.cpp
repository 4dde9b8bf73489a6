// The budget of password tries of one address across every client: guesses from many client
// addresses, on two instances of one store, and the owner who waits for a turn.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"
#include "service/src/accounts/GrupoCliente.h"

using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

Contestacion Login(const ServicioDePrueba& s, const std::string& origen, const std::string& clave) {
    return s.PostDesde(origen, "login", {{"Email", "rita@ejemplo.com"}, {"Contrasena", clave}});
}

std::string Cliente(int i) { return "127.0.0." + std::to_string(10 + i); }

// A try that was judged says how many the client has left; one over the budget says when to come back.
bool Juzgado(const Contestacion& c) { return c.Status() == "ERROR" && !c.cuerpo.contains("segundos"); }

}  // namespace

TEST(PresupuestoCuenta, MuchosClientesNoAdivinanSinLimite) {
    ServicioDePrueba s;
    ServicioDePrueba otra(s);
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    int juzgados = 0;
    int enEspera = 0;
    for (int i = 0; i < 24; ++i) {
        for (int intento = 0; intento < 5; ++intento) {
            const Contestacion c = Login(i % 2 ? otra : s, Cliente(i), "Falsa#" + std::to_string(intento));
            if (Juzgado(c)) ++juzgados;
            if (c.cuerpo.contains("segundos") && c.Status() == "ERROR") {
                ++enEspera;
                EXPECT_GT(c.cuerpo["segundos"].get<int>(), 0);
                EXPECT_EQ(c.cuerpo["intentos_restantes"], 0);
                EXPECT_NE(c.Mensaje().find("segundo"), std::string::npos) << c.Mensaje();
            }
        }
    }
    // Ten at once and one more in the same second; every other try is told its turn, on both instances.
    EXPECT_EQ(juzgados, 11);
    EXPECT_EQ(enEspera, 120 - 11);

    // Over fifteen minutes of guessing, one try every second from some client, about fifty are judged.
    for (int segundo = 0; segundo < 15 * 60; ++segundo) {
        s.Reloj().Avanzar(1);
        if (Juzgado(Login(segundo % 2 ? otra : s, Cliente(segundo % 24), "Falsa#99"))) ++juzgados;
    }
    EXPECT_LE(juzgados, 11 + 45);
    EXPECT_GE(juzgados, 11 + 30);
}

TEST(PresupuestoCuenta, LaDuenaEntraTrasEsperarSuTurnoAunqueSigaElAtaque) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    for (int i = 0; i < 40; ++i) Login(s, Cliente(i % 24), "Falsa#1");

    const Contestacion espera = Login(s, "127.0.0.200", "Visita#2026");
    ASSERT_EQ(espera.Status(), "ERROR") << espera.Mensaje();
    const int segundos = espera.cuerpo["segundos"];
    ASSERT_GT(segundos, 0);
    // The attack goes on from elsewhere while she waits, and right when her turn comes.
    for (int paso = 0; paso < segundos; ++paso) {
        s.Reloj().Avanzar(1);
        for (int i = 0; i < 3; ++i) Login(s, Cliente((3 * paso + i) % 24), "Falsa#2");
    }
    const Contestacion entra = Login(s, "127.0.0.200", "Visita#2026");
    EXPECT_EQ(entra.Status(), "OK") << entra.Mensaje();
    // From where she signed in, she is not held back by the budget any more.
    for (int i = 0; i < 24; ++i) Login(s, Cliente(i), "Falsa#3");
    EXPECT_EQ(Login(s, "127.0.0.200", "Visita#2026").Status(), "OK");

    // A recovery's new password starts the budget again.
    EXPECT_EQ(Login(s, "127.0.0.201", "Visita#2026").Status(), "ERROR");
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "rita@ejemplo.com"}}).Status(), "OK");
    const std::string permiso = s.Post("recuperar/validar", {{"email", "rita@ejemplo.com"},
                                                             {"codigo", s.UltimoCodigo("rita@ejemplo.com")}})
                                    .cuerpo.value("permiso", "");
    ASSERT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Nueva#2026"}})
                  .Status(),
              "OK");
    EXPECT_EQ(Login(s, "127.0.0.201", "Nueva#2026").Status(), "OK");
}

TEST(GrupoCliente, IPv6CuentaPorSuPrefijo64) {
    const std::pair<const char*, const char*> casos[] = {
        {"127.0.0.5", "127.0.0.5"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"::1", "::/64"},
        {"", ""},
    };
    for (const auto& [direccion, grupo] : casos) EXPECT_EQ(servicio::GrupoCliente::De(direccion), grupo) << direccion;
}
