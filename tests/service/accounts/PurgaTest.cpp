// Requests for invented addresses leave nothing past the purge age: registrations nobody
// verified and recovery requests.
#include <gtest/gtest.h>

#include "Almacen.h"
#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::ServicioDePrueba;

// The test fills the store with invented registrations and recovery requests, moves the clock past
// seven days, makes one new request of each kind and then counts the rows left. Two real accounts
// are created first and must survive, one of them with a change of address still waiting for its
// code. Row counts are read straight from the store, because the replies do not show what was
// kept.
TEST(Purga, LoInventadoNoQuedaPasadaSuEdad) {
    ServicioDePrueba s;
    const std::string rita = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    const std::string cami = s.NuevoVisitante("Cami", "cami@ejemplo.com");
    // A change of address that waits for its code is an account, not a registration to purge.
    const auto cambio =
        s.Post("perfil/correo", {{"contrasena_actual", "Visita#2026"}, {"nuevo_valor", "cami@otro.com"}}, cami);
    ASSERT_EQ(cambio.Status(), "NO_VERIFICADO");
    auto base = prueba::Almacen(s);
    const std::int64_t usuarios = prueba::Filas(*base, "usuarios");
    for (int i = 0; i < 30; ++i) {
        const std::string email = "inventado" + std::to_string(i) + "@ejemplo.com";
        Campos alta{{"Nombre", "Nadie"}, {"Email", email}, {"Contrasena", "Nadie#2026"}};
        for (auto& l : s.LugarValido()) alta.push_back(l);
        ASSERT_EQ(s.Post("registro", alta).Status(), "OK");
        // The prefix makes this an address that was never registered, so a recovery row is left
        // without any account behind it.
        s.Post("recuperar/enviar", {{"email", "otro" + email}});
        s.Post("recuperar/validar", {{"email", "otro" + email}, {"codigo", "123456"}});
    }
    // Only the registrations add users; the recovery requests for unknown addresses add none.
    EXPECT_EQ(prueba::Filas(*base, "usuarios"), usuarios + 30);
    EXPECT_GE(prueba::Filas(*base, "pedidos_recuperacion"), 30);

    // One second past seven days, 604,801 in all, puts every earlier row beyond the purge age.
    s.Reloj().Avanzar(7 * 24 * 3600 + 1);
    Campos alta{{"Nombre", "Nueva"}, {"Email", "nueva@ejemplo.com"}, {"Contrasena", "Nueva#2026"}};
    for (auto& l : s.LugarValido()) alta.push_back(l);
    ASSERT_EQ(s.Post("registro", alta).Status(), "OK");
    s.Post("recuperar/enviar", {{"email", "alguien@ejemplo.com"}});
    EXPECT_EQ(prueba::Filas(*base, "usuarios"), usuarios + 1) << "only today's registration is left";
    EXPECT_EQ(prueba::Filas(*base, "pedidos_recuperacion"), 1);
    // No code may outlive the user it belonged to.
    EXPECT_EQ(prueba::Filas(*base, "codigos", "id_usuario NOT IN (SELECT id FROM usuarios)"), 0);
    EXPECT_EQ(s.Get("perfil", rita).Status(), "OK");
    // Cami's row already holds the new, unverified address, and it is still there after the purge.
    EXPECT_EQ(prueba::Filas(*base, "usuarios", "email = 'cami@otro.com'"), 1);
}
