// Bounded tries and lifetimes: login attempts, code tries, code and permit expiry, sessions.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

// These tests spend tries and move the service's clock by hand, so that a lock or an expiry can be
// checked at its exact second without waiting. Each test starts its own service, and within a test
// the tries and the elapsed time add up, so the order of its steps matters. Replies are judged by
// their status and, where tries are counted, by the number left in the body. The helpers sign in,
// produce a wrong code and register an address.
Contestacion Login(const ServicioDePrueba& s, const std::string& email, const std::string& clave) {
    return s.Post("login", {{"Email", email}, {"Contrasena", clave}});
}

// The result never equals the argument: "000000" gives "999999", and any other code gives
// "000000".
std::string Otro(const std::string& codigo) {
    return codigo == "000000" ? "999999" : "000000";
}

// Stops at the registration, leaving the address unverified with its code mailed. The ASSERT needs
// a void function, and its failure leaves this helper but not the calling test.
void Registrar(ServicioDePrueba& s, const std::string& email) {
    Campos campos{{"Nombre", "Prueba"}, {"Email", email}, {"Contrasena", "Visita#2026"}};
    for (auto& l : s.LugarValido()) campos.push_back(l);
    ASSERT_EQ(s.Post("registro", campos).Status(), "OK");
}

}  // namespace

TEST(Limites, IntentosDeLoginBloqueanYSeLiberan) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // Five failures count down from 4 to 0. The fifth still answers ERROR; the lock shows from the
    // next try on.
    for (int restantes = 4; restantes >= 0; --restantes) {
        const Contestacion fallo = Login(s, "rita@ejemplo.com", "Mala#0000");
        EXPECT_EQ(fallo.Status(), "ERROR");
        EXPECT_EQ(fallo.cuerpo["intentos_restantes"], restantes);
        EXPECT_NE(fallo.codigo, 401);
    }
    // Locked: even the right password is refused until the lock ends.
    const Contestacion bloqueado = Login(s, "rita@ejemplo.com", "Visita#2026");
    EXPECT_EQ(bloqueado.Status(), "BLOQUEADO");
    EXPECT_GT(bloqueado.cuerpo["segundos"].get<int>(), 0);
    s.Reloj().Avanzar(15 * 60);
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Visita#2026").Status(), "OK");
    // A success forgets earlier failures.
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Mala#0000").cuerpo["intentos_restantes"], 4);
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Visita#2026").Status(), "OK");
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Mala#0000").cuerpo["intentos_restantes"], 4);
    // Failures older than the window are forgotten too.
    s.Reloj().Avanzar(15 * 60);
    // The failure just before the clock moved is now 900 seconds old and no longer counts, so 4
    // tries are left instead of 3.
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Mala#0000").cuerpo["intentos_restantes"], 4);
}

TEST(Limites, CorreoDesconocidoYClaveErradaRespondenIgual) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // Five rounds use up the tries and the sixth meets the lock, so the unknown address must count
    // down and lock exactly as the known one does.
    for (int i = 0; i < 6; ++i) {
        const Contestacion conocido = Login(s, "rita@ejemplo.com", "Mala#0000");
        const Contestacion desconocido = Login(s, "nadie@ejemplo.com", "Mala#0000");
        EXPECT_EQ(conocido.codigo, desconocido.codigo) << i;
        EXPECT_EQ(conocido.cuerpo, desconocido.cuerpo) << i;
    }
}

TEST(Limites, LasComprobacionesDeContrasenaDelPerfilCompartenElLimite) {
    ServicioDePrueba s;
    const std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Post("perfil/verificar-contrasena", {{"contrasena_actual", "Mala#0000"}}, token).Status(),
                  "CONTRASENA_INCORRECTA");
    }
    // The five wrong checks in the profile use up the same tries as a login, so the right password
    // is now refused here and at the login.
    EXPECT_EQ(s.Post("perfil/verificar-contrasena", {{"contrasena_actual", "Visita#2026"}}, token).Status(),
              "BLOQUEADO");
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Visita#2026").Status(), "BLOQUEADO");
    EXPECT_EQ(s.Get("perfil", token).Status(), "OK") << "the session itself stays valid";
}

TEST(Limites, IntentosDeCodigoAcotados) {
    ServicioDePrueba s;
    Registrar(s, "beto@ejemplo.com");
    const std::string codigo = s.UltimoCodigo("beto@ejemplo.com");
    for (int restantes = 4; restantes >= 0; --restantes) {
        const Contestacion c = s.Post("registro/verificar", {{"Email", "beto@ejemplo.com"}, {"codigo", Otro(codigo)}});
        EXPECT_EQ(c.Status(), "CODIGO_INVALIDO");
        EXPECT_EQ(c.cuerpo["intentos_restantes"], restantes);
    }
    EXPECT_EQ(s.Post("registro/verificar", {{"Email", "beto@ejemplo.com"}, {"codigo", codigo}}).Status(),
              "CODIGO_INVALIDO")
        << "the right code no longer works once the tries are spent";
    s.Reloj().Avanzar(120);  // a spent code doubles the resend gap
    ASSERT_EQ(s.Post("registro/reenviar", {{"Email", "beto@ejemplo.com"}}).Status(), "OK");
    // The code has to be read again after the resend, because the one held in codigo has had its
    // tries spent.
    EXPECT_EQ(
        s.Post("registro/verificar", {{"Email", "beto@ejemplo.com"}, {"codigo", s.UltimoCodigo("beto@ejemplo.com")}})
            .Status(),
        "OK");
}

TEST(Limites, CodigosYPermisosVencen) {
    ServicioDePrueba s;
    Registrar(s, "beto@ejemplo.com");
    // A code is already dead at exactly 600 seconds. The second half of this test shows the other
    // side of the edge, where one is still accepted at 599.
    s.Reloj().Avanzar(10 * 60);
    const Contestacion vencido =
        s.Post("registro/verificar", {{"Email", "beto@ejemplo.com"}, {"codigo", s.UltimoCodigo("beto@ejemplo.com")}});
    EXPECT_EQ(vencido.Status(), "CODIGO_INVALIDO");
    // An expired code shares its status with a wrong one, so only the message tells them apart.
    EXPECT_NE(vencido.Mensaje().find("venció"), std::string::npos);

    s.NuevoVisitante("Cami", "cami@ejemplo.com");
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "cami@ejemplo.com"}}).Status(), "OK");
    const std::string codigo = s.UltimoCodigo("cami@ejemplo.com");
    s.Reloj().Avanzar(9 * 60 + 59);
    const Contestacion permiso = s.Post("recuperar/validar", {{"email", "cami@ejemplo.com"}, {"codigo", codigo}});
    ASSERT_EQ(permiso.Status(), "OK") << "still inside its ten minutes";
    // The permit was issued at the validation, and ten minutes later it is refused.
    s.Reloj().Avanzar(10 * 60);
    EXPECT_EQ(
        s.Post("recuperar/cambiar",
               {{"email", "cami@ejemplo.com"}, {"permiso", permiso.cuerpo["permiso"]}, {"nueva_contra", "Nueva#2026"}})
            .Status(),
        "PERMISO_INVALIDO");
    EXPECT_EQ(Login(s, "cami@ejemplo.com", "Visita#2026").Status(), "OK") << "the password did not change";
}

TEST(Limites, UnPermisoSoloSirveParaSuCorreo) {
    ServicioDePrueba s;
    s.NuevoVisitante("Cami", "cami@ejemplo.com");
    s.NuevoVisitante("Dani", "dani@ejemplo.com");
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "cami@ejemplo.com"}}).Status(), "OK");
    const Contestacion permiso =
        s.Post("recuperar/validar", {{"email", "cami@ejemplo.com"}, {"codigo", s.UltimoCodigo("cami@ejemplo.com")}});
    ASSERT_EQ(permiso.Status(), "OK");
    // The permit is genuine but was issued for Cami, so it cannot change Dani's password.
    EXPECT_EQ(
        s.Post("recuperar/cambiar",
               {{"email", "dani@ejemplo.com"}, {"permiso", permiso.cuerpo["permiso"]}, {"nueva_contra", "Nueva#2026"}})
            .Status(),
        "PERMISO_INVALIDO");
    // Here the address is the right one and the permit is made up, so a recovery in progress is
    // not enough by itself.
    EXPECT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "cami@ejemplo.com"}, {"permiso", std::string(64, '0')}, {"nueva_contra", "Nueva#2026"}})
                  .Status(),
              "PERMISO_INVALIDO");
    EXPECT_EQ(Login(s, "dani@ejemplo.com", "Visita#2026").Status(), "OK");
}

TEST(Limites, LasSesionesVencen) {
    ServicioDePrueba s;
    const std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // Thirty days are 2,592,000 seconds, and this stops one short. The LL suffix makes the product
    // 64-bit.
    s.Reloj().Avanzar(30LL * 24 * 3600 - 1);
    EXPECT_EQ(s.Get("perfil", token).Status(), "OK");
    s.Reloj().Avanzar(1);
    // The successful request one second earlier did not extend the session: its life runs from the
    // sign-in, not from the last use.
    EXPECT_EQ(s.Get("perfil", token).Status(), "NO_AUTENTICADO");
}
