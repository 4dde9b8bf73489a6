// Two instances on one store answer as one service: what one decides holds on the other, and
// racing requests through both keep the rules (a code is spent once, an address claimed once,
// a permit used once).
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

Campos Registro(const ServicioDePrueba& s, const std::string& nombre, const std::string& email) {
    Campos campos{{"Nombre", nombre}, {"Email", email}, {"Contrasena", "Visita#2026"}};
    for (auto& lugar : s.LugarValido()) campos.push_back(lugar);
    return campos;
}

// Runs `pedido(i)` for i in 0..n-1 on n threads released together.
std::vector<Contestacion> AlMismoTiempo(int n, const std::function<Contestacion(int)>& pedido) {
    std::vector<Contestacion> respuestas(static_cast<std::size_t>(n));
    std::barrier salida(n);
    std::vector<std::thread> hilos;
    for (int i = 0; i < n; ++i) {
        hilos.emplace_back([&, i] {
            salida.arrive_and_wait();
            respuestas[static_cast<std::size_t>(i)] = pedido(i);
        });
    }
    for (auto& h : hilos) h.join();
    return respuestas;
}

}  // namespace

TEST(DosInstancias, LoQueDecideUnaValeEnLaOtra) {
    ServicioDePrueba a;
    ServicioDePrueba b(a);
    // A code mailed by one is verified on the other, and its session works on the first.
    ASSERT_EQ(a.Post("registro", Registro(a, "Ana", "ana@ejemplo.com")).Status(), "OK");
    const Contestacion verificada =
        b.Post("registro/verificar", {{"Email", "ana@ejemplo.com"}, {"codigo", a.UltimoCodigo("ana@ejemplo.com")}});
    ASSERT_EQ(verificada.Status(), "OK") << verificada.Mensaje();
    const std::string token = verificada.cuerpo["token"];
    EXPECT_EQ(a.Get("perfil", token).Status(), "OK");
    EXPECT_EQ(b.Post("logout", {}, token).Status(), "OK");
    EXPECT_EQ(a.Get("perfil", token).codigo, 401) << "a session ended on one instance is over on all";

    // A lockout earned on one holds on the other.
    for (int i = 0; i < 5; ++i) a.Post("login", {{"Email", "ana@ejemplo.com"}, {"Contrasena", "Mala#2026"}});
    EXPECT_EQ(b.Post("login", {{"Email", "ana@ejemplo.com"}, {"Contrasena", "Visita#2026"}}).Status(), "BLOQUEADO");

    // A catalogue change on one is in the other's list, though that one kept its list.
    const std::size_t antes = b.Get("personajes").cuerpo["personajes"].size();
    const Campos personaje{{"nombre", "El Duende"}, {"historia", "Vive en el monte."}, {"imagen", "Duende.png"},
                           {"modelo", "modelos/duende.glb"}, {"tipo", "Leyenda"}};
    ASSERT_EQ(a.Post("admin/personajes", personaje, a.SesionAdmin()).Status(), "OK");
    EXPECT_EQ(b.Get("personajes").cuerpo["personajes"].size(), antes + 1);
}

TEST(DosInstancias, UnCodigoSeGastaUnaSolaVez) {
    ServicioDePrueba a;
    ServicioDePrueba b(a);
    ASSERT_EQ(a.Post("registro", Registro(a, "Ana", "ana@ejemplo.com")).Status(), "OK");
    const std::string codigo = a.UltimoCodigo("ana@ejemplo.com");
    const auto respuestas = AlMismoTiempo(8, [&](int i) {
        return (i % 2 ? a : b).Post("registro/verificar", {{"Email", "ana@ejemplo.com"}, {"codigo", codigo}});
    });
    int sesiones = 0;
    for (const Contestacion& r : respuestas) {
        EXPECT_NE(r.codigo, 500) << r.Mensaje();
        if (r.Status() == "OK") ++sesiones;
    }
    EXPECT_EQ(sesiones, 1) << "the same code opened more than one session";
}

TEST(DosInstancias, UnCorreoSeRegistraUnaSolaVez) {
    ServicioDePrueba a;
    ServicioDePrueba b(a);
    const Campos campos = Registro(a, "Ana", "ana@ejemplo.com");
    const auto respuestas =
        AlMismoTiempo(6, [&](int i) { return (i % 2 ? a : b).Post("registro", campos); });
    // A pending address is answered as a new one, each registration with a code of its own.
    for (const Contestacion& r : respuestas) EXPECT_EQ(r.Status(), "OK") << r.codigo << " " << r.Mensaje();
    // Whatever won, the last code mailed activates the one account.
    const Contestacion verificada =
        a.Post("registro/verificar", {{"Email", "ana@ejemplo.com"}, {"codigo", a.UltimoCodigo("ana@ejemplo.com")}});
    EXPECT_EQ(verificada.Status(), "OK") << verificada.Mensaje();
    EXPECT_EQ(b.Get("admin/usuarios", b.SesionAdmin()).cuerpo["usuarios"].size(), 1u)
        << "two registrations each created the account";
}

TEST(DosInstancias, ArrancanJuntasYSiembranUnaVez) {
    ServicioDePrueba a({}, ServicioDePrueba::Arranque::Despues);
    ServicioDePrueba b(a, {}, ServicioDePrueba::Arranque::Despues);
    std::barrier salida(2);
    std::thread otra([&] {
        salida.arrive_and_wait();
        b.Arrancar();
    });
    salida.arrive_and_wait();
    a.Arrancar();
    otra.join();
    EXPECT_EQ(a.Get("paises").cuerpo["opciones"].size(), 3u);
    const auto personajes = b.Get("personajes").cuerpo["personajes"];
    std::set<std::string> nombres;
    for (const auto& p : personajes) nombres.insert(p["Nombre"].get<std::string>());
    EXPECT_EQ(nombres.size(), personajes.size()) << "a character was seeded twice";
    EXPECT_EQ(personajes.size(), 12u);
    EXPECT_FALSE(a.SesionAdmin().empty());
    EXPECT_FALSE(b.SesionAdmin().empty());
}

TEST(DosInstancias, SinLaBaseRespondenNoDisponibleYSeReconectan) {
    ServicioDePrueba a;
    if (!a.Postgres()) GTEST_SKIP() << "only a database server can go away under the service";
    ServicioDePrueba b(a);
    const std::string token = a.NuevoVisitante("Ana", "ana@ejemplo.com");
    ASSERT_EQ(a.Post("progreso", {{"id_personaje", "1"}}, token).Status(), "OK");
    a.Postgres()->Matar();
    for (ServicioDePrueba* s : {&a, &b}) {
        const Contestacion caida = s->Post("progreso", {{"id_personaje", "2"}}, token);
        EXPECT_EQ(caida.codigo, 503) << caida.Mensaje();
        EXPECT_FALSE(caida.Mensaje().empty());
    }
    a.Postgres()->Arrancar();
    for (ServicioDePrueba* s : {&a, &b}) EXPECT_EQ(s->Post("progreso", {{"id_personaje", "3"}}, token).Status(), "OK");
    const auto escaneados = b.Get("progreso", token).cuerpo["personajes"];
    EXPECT_EQ(escaneados, nlohmann::json::parse("[1, 3]")) << "an acknowledged scan was lost, or a refused one kept";
}

TEST(DosInstancias, UnCodigoDeRecuperacionDaUnPermisoYElPermisoCambiaUnaVez) {
    ServicioDePrueba a;
    ServicioDePrueba b(a);
    // A few accounts, each raced once: the instant two requests meet differs from round to round.
    for (int ronda = 0; ronda < 3; ++ronda) {
        const std::string email = "rita" + std::to_string(ronda) + "@ejemplo.com";
        a.NuevoVisitante("Rita", email);
        ASSERT_EQ(b.Post("recuperar/enviar", {{"email", email}}).Status(), "OK");
        const std::string codigo = b.UltimoCodigo(email);
        const auto validadas = AlMismoTiempo(6, [&](int i) {
            return (i % 2 ? a : b).Post("recuperar/validar", {{"email", email}, {"codigo", codigo}});
        });
        std::vector<std::string> permisos;
        for (const Contestacion& r : validadas) {
            EXPECT_NE(r.codigo, 500) << r.Mensaje();
            if (r.Status() == "OK") permisos.push_back(r.cuerpo["permiso"]);
        }
        ASSERT_EQ(permisos.size(), 1u) << "one code gave more than one permit";
        const auto cambios = AlMismoTiempo(6, [&](int i) {
            const Campos campos{
                {"email", email}, {"permiso", permisos[0]}, {"nueva_contra", "Nueva#20" + std::to_string(10 + i)}};
            return (i % 2 ? a : b).Post("recuperar/cambiar", campos);
        });
        int hechos = 0;
        for (const Contestacion& r : cambios) {
            EXPECT_NE(r.codigo, 500) << r.Mensaje();
            if (r.Status() == "OK") ++hechos;
        }
        EXPECT_EQ(hechos, 1) << "one permit changed the password more than once";
    }
}

TEST(DosInstancias, UnCorreoNuevoLoTomaUnaSolaCuenta) {
    ServicioDePrueba a;
    ServicioDePrueba b(a);
    std::vector<std::string> tokens;
    for (int i = 0; i < 4; ++i) {
        tokens.push_back(a.NuevoVisitante("Cami", "cami" + std::to_string(i) + "@ejemplo.com"));
    }
    for (int ronda = 0; ronda < 2; ++ronda) {
        const std::string nuevo = "comun" + std::to_string(ronda) + "@ejemplo.com";
        // Half change their address to it and half register it, all at once.
        const auto respuestas = AlMismoTiempo(6, [&](int i) {
            const ServicioDePrueba& s = i % 2 ? a : b;
            if (i >= 4) return s.Post("registro", Registro(s, "Otra", nuevo));
            const Campos cambio{{"contrasena_actual", "Visita#2026"}, {"nuevo_valor", nuevo}};
            return s.Post("perfil/correo", cambio, tokens[static_cast<std::size_t>(i)]);
        });
        int cambios = 0;
        for (const Contestacion& r : respuestas) {
            EXPECT_NE(r.codigo, 500) << r.Mensaje();
            if (r.Status() == "NO_VERIFICADO") ++cambios;
        }
        // A registration makes an unproved change give way, but no change takes a claimed address.
        EXPECT_LE(cambios, 1) << "two accounts moved to one address";
        // The accounts that moved start the next round from a fresh session.
        for (int i = 0; i < 4; ++i) {
            if (respuestas[static_cast<std::size_t>(i)].Status() != "NO_VERIFICADO") continue;
            const std::string otro = "cami" + std::to_string(10 * (ronda + 1) + i) + "@ejemplo.com";
            tokens[static_cast<std::size_t>(i)] = a.NuevoVisitante("Cami", otro);
        }
    }
}
