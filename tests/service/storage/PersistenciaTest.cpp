// A restart keeps every account, session, scan and character.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"

using prueba::Contestacion;
using prueba::ServicioDePrueba;

TEST(Persistencia, UnReinicioConservaTodo) {
    ServicioDePrueba s;
    const std::string visitante = s.NuevoVisitante("Rosa", "rosa@ejemplo.com");
    // The index counts from zero, so this takes the fourth character listed and reads its Id from
    // the service; the same id must come back as the whole progress list after the restart.
    const int id = s.Get("personajes").cuerpo["personajes"].at(3)["Id"];
    ASSERT_EQ(s.Post("progreso", {{"id_personaje", std::to_string(id)}}, visitante).Status(), "OK");
    ASSERT_EQ(s.Post("perfil/nombre", {{"nuevo_valor", "Rosa Elena"}}, visitante).Status(), "OK");
    const std::string admin = s.SesionAdmin();
    ASSERT_EQ(s.Post("admin/personajes",
                     {{"nombre", "El Duende"},
                      {"historia", "Vive en los zarzos."},
                      {"imagen", "Duende.png"},
                      {"modelo", "modelos/duende.glb"},
                      {"tipo", "Leyenda"}},
                     admin)
                  .Status(),
              "OK");
    // Both snapshots are taken after the administrator adds El Duende, so the comparison below
    // also proves that an added character is kept, not just the initial catalogue.
    const auto catalogo = s.Get("personajes").cuerpo;
    const auto lugares = s.Get("paises").cuerpo;

    s.Reiniciar();

    EXPECT_EQ(s.Get("personajes").cuerpo, catalogo);
    EXPECT_EQ(s.Get("paises").cuerpo, lugares);
    // The token was issued before the restart and no login comes in between, so the answer depends
    // on the stored session.
    const Contestacion perfil = s.Get("perfil", visitante);
    ASSERT_EQ(perfil.Status(), "OK") << "sessions survive a restart";
    EXPECT_EQ(perfil.cuerpo["Nombre"], "Rosa Elena");
    EXPECT_EQ(s.Get("progreso", visitante).cuerpo["personajes"], nlohmann::json::array({id}));
    EXPECT_EQ(s.Post("login", {{"Email", "rosa@ejemplo.com"}, {"Contrasena", "Visita#2026"}}).Status(), "OK");
    // One entry is expected although Rosa and the administrator both hold sessions, so the list
    // does not count both.
    EXPECT_EQ(s.Get("admin/usuarios", admin).cuerpo["usuarios"].size(), 1u);
    EXPECT_FALSE(s.ContrasenaInicial()) << "the administrator is created once";
}

TEST(Persistencia, LaContrasenaGeneradaSeEntregaUnaVez) {
    // An empty configured password makes the service generate one, which this test then collects.
    ServicioDePrueba s([](servicio::Configuracion& c) { c.contrasenaAdministrador.clear(); });
    const auto contrasena = s.ContrasenaInicial();
    ASSERT_TRUE(contrasena);
    EXPECT_EQ(contrasena->size(), 12u);
    // Reading the password uses it up, so the first result has to be kept for the logins below.
    EXPECT_FALSE(s.ContrasenaInicial());
    const Contestacion login =
        s.Post("login", {{"Email", ServicioDePrueba::kCorreoAdmin}, {"Contrasena", *contrasena}});
    EXPECT_EQ(login.Status(), "OK");
    EXPECT_EQ(login.cuerpo["rol"], 2);
    s.Reiniciar();
    EXPECT_FALSE(s.ContrasenaInicial());
    EXPECT_EQ(s.Post("login", {{"Email", ServicioDePrueba::kCorreoAdmin}, {"Contrasena", *contrasena}}).Status(), "OK");
}
