// Accounts against someone else's attempts: registering a victim's address first, codes and
// permits that outlive a change, guessing, lock-outs, floods, and telling addresses apart.
#include <gtest/gtest.h>

#include "CasosContrasena.h"
#include "ClienteCrudo.h"
#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

Contestacion Login(const ServicioDePrueba& s, const std::string& email, const std::string& clave,
                   const std::string& origen = "127.0.0.1") {
    return s.PostDesde(origen, "login", {{"Email", email}, {"Contrasena", clave}});
}

Contestacion Verificar(const ServicioDePrueba& s, const std::string& email, const std::string& codigo) {
    return s.Post("registro/verificar", {{"Email", email}, {"codigo", codigo}});
}

// Recovery up to the permit; "" when it was refused.
std::string Permiso(ServicioDePrueba& s, const std::string& email) {
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. Callers that need the permit assert that it isn't empty.
    EXPECT_EQ(s.Post("recuperar/enviar", {{"email", email}}).Status(), "OK");
    // The code is read straight after the sending, so it is the one just mailed. This also makes
    // each call use up one sending for the address.
    return s.Post("recuperar/validar", {{"email", email}, {"codigo", s.UltimoCodigo(email)}}).cuerpo.value("permiso", "");
}

}  // namespace

TEST(CuentasHostiles, QuienRegistraPrimeroElCorreoAjenoNoSeQuedaConLaCuenta) {
    ServicioDePrueba s;
    const std::string email = "vera@ejemplo.com";
    ASSERT_EQ(s.Post("registro", s.Alta("Intruso", email, "Intruso#666")).Status(), "OK");
    // Kept now because UltimoCodigo returns the latest code for the address, and Vera's
    // registration is about to send another.
    const std::string codigoDelIntruso = s.UltimoCodigo(email);

    // Her own registration gets its own code; the intruder's code still activates only his data.
    s.Reloj().Avanzar(61);
    const Contestacion propia = s.Post("registro", s.Alta("Vera", email, "Vera#2026"));
    ASSERT_EQ(propia.Status(), "OK") << propia.Mensaje();
    // The greeting shows whose registration this mail belongs to: the code in it must be tied to
    // Vera's data, not to the name that was registered first.
    EXPECT_NE(s.UltimoCorreo(email).find("Hola, Vera:"), std::string::npos);
    const Contestacion verificada = Verificar(s, email, s.UltimoCodigo(email));
    ASSERT_EQ(verificada.Status(), "OK");
    EXPECT_EQ(verificada.cuerpo["nombre"], "Vera");
    // The intruder's password must fail and hers must work; otherwise the account would have been
    // activated with a mixture of the two registrations.
    EXPECT_EQ(Login(s, email, "Intruso#666").Status(), "ERROR");
    EXPECT_EQ(Login(s, email, "Vera#2026").Status(), "OK");
    // Tried last on purpose: before Vera verified, this code could still have activated the
    // intruder's own registration. Once the address is hers, it must be worth nothing.
    EXPECT_EQ(Verificar(s, email, codigoDelIntruso).Status(), "CODIGO_INVALIDO");
}

TEST(CuentasHostiles, UnCambioDeCorreoAUnaDireccionAjenaNoLaRetiene) {
    ServicioDePrueba s;
    const std::string intruso = s.NuevoVisitante("Intruso", "intruso@ejemplo.com", "Intruso#666");
    const std::string email = "vera@ejemplo.com";
    // NO_VERIFICADO is the accepted outcome here: the change is taken, but the new address still
    // has to be confirmed with a code. The intruder never confirms it, which is what leaves the
    // address free for its owner.
    ASSERT_EQ(s.Post("perfil/correo", {{"contrasena_actual", "Intruso#666"}, {"nuevo_valor", email}}, intruso).Status(),
              "NO_VERIFICADO");

    // The owner registers her address: a new account of her own, not the intruder's.
    ASSERT_EQ(s.Post("registro", s.Alta("Vera", email, "Vera#2026")).Status(), "OK");
    ASSERT_EQ(Verificar(s, email, s.UltimoCodigo(email)).Status(), "OK");
    EXPECT_EQ(Login(s, email, "Intruso#666").Status(), "ERROR");
    EXPECT_EQ(Login(s, email, "Vera#2026").Status(), "OK");
    // The unconfirmed change must not strand the intruder's account either: once Vera claims the
    // address, his account answers at its old one with its old password.
    EXPECT_EQ(Login(s, "intruso@ejemplo.com", "Intruso#666").Status(), "OK") << "the intruder's account went back";

    // Nor can an account move onto a pending registration or an address in use.
    const std::string otro = s.NuevoVisitante("Otro", "otro@ejemplo.com");
    ASSERT_EQ(s.Post("registro", s.Alta("Pendiente", "pendiente@ejemplo.com", "Pend#2026")).Status(), "OK");
    // One address is only registered and the other is verified, and both are refused alike. A
    // pending registration therefore stops an account's change, whereas the pending change above
    // did not stop a registration.
    for (const char* ocupado : {"pendiente@ejemplo.com", "vera@ejemplo.com"}) {
        EXPECT_EQ(s.Post("perfil/correo", {{"contrasena_actual", "Visita#2026"}, {"nuevo_valor", ocupado}}, otro)
                      .Status(),
                  "CORREO_EN_USO")
            << ocupado;
    }
}

TEST(CuentasHostiles, UnCambioDeContrasenaAnulaCodigosYPermisosDeRecuperacion) {
    ServicioDePrueba s;
    // No password is given, so the account has the default one, Visita#2026, which is sent below
    // as the current password.
    std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // A code requested before the change.
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "rita@ejemplo.com"}}).Status(), "OK");
    // Saved before the password changes, so the refusal below is down to the change and not to a
    // newer code having replaced this one.
    const std::string codigo = s.UltimoCodigo("rita@ejemplo.com");
    ASSERT_EQ(
        s.Post("perfil/contrasena", {{"contrasena_actual", "Visita#2026"}, {"nueva", "Nueva#2026"}}, token).Status(),
        "OK");
    EXPECT_EQ(s.Post("recuperar/validar", {{"email", "rita@ejemplo.com"}, {"codigo", codigo}}).Status(),
              "CODIGO_INVALIDO");

    // A permit obtained before, and a newer code, die with a recovery's own change.
    s.Reloj().Avanzar(61);
    // The permit is obtained first and a newer code is requested afterwards, so both are
    // outstanding when the password changes. Using the permit must then cancel the code.
    const std::string permiso = Permiso(s, "rita@ejemplo.com");
    ASSERT_FALSE(permiso.empty());
    // Steps the service's clock past a minute, without sleeping, before the same address asks for
    // another code.
    s.Reloj().Avanzar(61);
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "rita@ejemplo.com"}}).Status(), "OK");
    const std::string posterior = s.UltimoCodigo("rita@ejemplo.com");
    // The permit still works although a newer code was requested after it; asking for a code does
    // not withdraw a permit already granted.
    ASSERT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Otra#2026"}})
                  .Status(),
              "OK");
    EXPECT_EQ(s.Post("recuperar/validar", {{"email", "rita@ejemplo.com"}, {"codigo", posterior}}).Status(),
              "CODIGO_INVALIDO");
}

TEST(CuentasHostiles, LosFallosDeOtroClienteNoBloqueanAlDueno) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // Five wrong passwords are allowed: the first leaves 4 and the fifth leaves 0.
    for (int restantes = 4; restantes >= 0; --restantes) {
        EXPECT_EQ(Login(s, "rita@ejemplo.com", "Mala#0000", "127.0.0.2").cuerpo["intentos_restantes"], restantes);
    }
    // The password is right this time and is still refused, so a blocked client can't learn from
    // the answer that it has found it.
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Visita#2026", "127.0.0.2").Status(), "BLOQUEADO");
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Visita#2026", "127.0.0.3").Status(), "OK");
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Mala#0000", "127.0.0.3").cuerpo["intentos_restantes"], 4)
        << "each client has its own count";
}

TEST(CuentasHostiles, CuposPorDireccionDeClienteYPorCuenta) {
    // Each limit is a number of requests and a window in seconds. The budgets are small so that
    // the loops below can exhaust them, and the cupo of each case must match the figure set here
    // for its route.
    ServicioDePrueba s([](servicio::Configuracion& c) {
        c.limites.loginPorCliente = {3, 60};
        c.limites.registroPorCliente = {2, 60};
        c.limites.envioPorCliente = {3, 60};
        c.limites.recuperacionPorCliente = {3, 60};
        c.limites.envioPorCuenta = {2, 3600};
    });
    struct Caso {
        const char* ruta;
        std::function<Campos(int)> campos;
        int cupo;
    };
    // The index gives each request its own email address, so limits per account stay out of the
    // way and the client's budget is what runs out.
    const std::vector<Caso> casos = {
        {"login", [](int i) { return Campos{{"Email", "x" + std::to_string(i) + "@e.co"}, {"Contrasena", "a"}}; }, 3},
        {"registro", [&](int i) { return s.Alta("R", "r" + std::to_string(i) + "@e.co", "Clave#2026"); }, 2},
        {"recuperar/enviar", [](int i) { return Campos{{"email", "y" + std::to_string(i) + "@e.co"}}; }, 3},
        {"recuperar/validar",
         [](int i) { return Campos{{"email", "z" + std::to_string(i) + "@e.co"}, {"codigo", "123456"}}; }, 3},
    };
    for (const Caso& caso : casos) {
        for (int i = 0; i < caso.cupo; ++i) {
            // Being admitted is all that counts here: a login to an unknown account may fail, as
            // long as the answer isn't BLOQUEADO. For login, requests 0, 1 and 2 pass and the next
            // one gets 429.
            EXPECT_NE(s.PostDesde("127.0.0.2", caso.ruta, caso.campos(i)).Status(), "BLOQUEADO") << caso.ruta << i;
        }
        // 99 and 98 lie outside the loop's range, so these two requests also use addresses not
        // seen before on this route.
        const Contestacion pasado = s.PostDesde("127.0.0.2", caso.ruta, caso.campos(99));
        EXPECT_EQ(pasado.codigo, 429) << caso.ruta;
        EXPECT_EQ(pasado.Status(), "BLOQUEADO") << caso.ruta;
        EXPECT_NE(pasado.Mensaje().find("Inténtalo de nuevo"), std::string::npos) << caso.ruta;
        EXPECT_NE(s.PostDesde("127.0.0.3", caso.ruta, caso.campos(98)).Status(), "BLOQUEADO")
            << caso.ruta << ": another client has its own budget";
    }
    // One address is mailed only so often, whoever asks.
    s.Reloj().Avanzar(61);
    for (const char* origen : {"127.0.0.4", "127.0.0.5"}) {
        EXPECT_EQ(s.PostDesde(origen, "recuperar/enviar", {{"email", "v@e.co"}}).Status(), "OK") << origen;
    }
    EXPECT_EQ(s.PostDesde("127.0.0.6", "recuperar/enviar", {{"email", "v@e.co"}}).Status(), "BLOQUEADO");
}

TEST(CuentasHostiles, LaDireccionReenviadaSoloCuentaDetrasDeUnProxy) {
    // With a single login allowed per client, the number of admitted requests tells how many
    // clients the service saw.
    for (const bool confiar : {false, true}) {
        ServicioDePrueba s([&](servicio::Configuracion& c) {
            c.limites.loginPorCliente = {1, 60};
            c.http.confiarEnProxy = confiar;
        });
        int admitidos = 0;
        for (const char* reenviada : {"203.0.113.7", "198.51.100.1, 203.0.113.8"}) {
            const std::string cuerpo = "Email=a%40e.co&Contrasena=x";
            const std::string respuesta = prueba::ClienteCrudo::Pedir(
                s.Puerto(), "127.0.0.1",
                "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Forwarded-For: " +
                    std::string(reenviada) +
                    "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo);
            admitidos += prueba::CodigoDe(respuesta) != 429;
        }
        EXPECT_EQ(admitidos, confiar ? 2 : 1) << "trust the proxy: " << confiar;
    }
}

TEST(CuentasHostiles, LosCambiosSeAvisanAlCorreoAnteriorYRecuperarEsLaVuelta) {
    ServicioDePrueba s;
    const std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    ASSERT_EQ(
        s.Post("perfil/contrasena", {{"contrasena_actual", "Visita#2026"}, {"nueva", "Nueva#2026"}}, token).Status(),
        "OK");
    const std::string aviso = s.UltimoCorreo("rita@ejemplo.com");
    // The searched text stops before the ñ, so the check doesn't depend on how the mail encodes
    // that letter.
    EXPECT_NE(aviso.find("contrase"), std::string::npos);
    EXPECT_NE(aviso.find("recuperar la contrase"), std::string::npos) << aviso;

    // Someone who knows the password moves the account to an address of theirs.
    ASSERT_EQ(s.Post("perfil/correo", {{"contrasena_actual", "Nueva#2026"}, {"nuevo_valor", "ladron@ejemplo.com"}},
                     token)
                  .Status(),
              "NO_VERIFICADO");
    const std::string cambio = s.UltimoCorreo("rita@ejemplo.com");
    EXPECT_NE(cambio.find("ladron@ejemplo.com"), std::string::npos) << cambio;
    EXPECT_NE(cambio.find("recuperar la contrase"), std::string::npos);
    // The new address is confirmed, so the move is complete. Recovery below has to undo a finished
    // change, not merely drop a pending one.
    ASSERT_EQ(Verificar(s, "ladron@ejemplo.com", s.UltimoCodigo("ladron@ejemplo.com")).Status(), "OK");

    // The old address still leads to the account, and recovering through it brings it back.
    const std::string permiso = Permiso(s, "rita@ejemplo.com");
    ASSERT_FALSE(permiso.empty());
    ASSERT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Propia#2026"}})
                  .Status(),
              "OK");
    EXPECT_EQ(Login(s, "rita@ejemplo.com", "Propia#2026").Status(), "OK");
    EXPECT_EQ(Login(s, "ladron@ejemplo.com", "Nueva#2026").Status(), "ERROR");
    // This token outlived the password change made from the profile, since the change of address
    // used it afterwards. Recovery must end it, or whoever held the session would stay inside the
    // account.
    EXPECT_EQ(s.Get("perfil", token).Status(), "NO_AUTENTICADO");

    // Once the window has passed, the old address is an address like any other.
    const std::string otra = s.NuevoVisitante("Otra", "otra@ejemplo.com");
    ASSERT_EQ(s.Post("perfil/correo", {{"contrasena_actual", "Visita#2026"}, {"nuevo_valor", "otra2@ejemplo.com"}},
                     otra)
                  .Status(),
              "NO_VERIFICADO");
    // Seven days and one second, 604801 in all: just past the time during which the old address
    // still leads to the account.
    s.Reloj().Avanzar(7 * 24 * 3600 + 1);
    EXPECT_EQ(s.Post("registro", s.Alta("Nueva", "otra@ejemplo.com", "Clave#2026")).Status(), "OK");
}

TEST(CuentasHostiles, RecuperarNoDistingueCorreosConocidos) {
    ServicioDePrueba s;
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // Several rounds, so the answers are compared as sendings and wrong codes pile up too; a limit
    // that showed only for the known address would give it away.
    for (int vez = 0; vez < 4; ++vez) {
        s.Reloj().Avanzar(61);
        const Contestacion conocido = s.Post("recuperar/enviar", {{"email", "rita@ejemplo.com"}});
        const Contestacion desconocido = s.Post("recuperar/enviar", {{"email", "nadie@ejemplo.com"}});
        // The HTTP code and the whole body must match, since a difference in either would reveal
        // which address has an account.
        EXPECT_EQ(conocido.codigo, desconocido.codigo) << vez;
        EXPECT_EQ(conocido.cuerpo, desconocido.cuerpo) << vez;
        const Contestacion mal = s.Post("recuperar/validar", {{"email", "rita@ejemplo.com"}, {"codigo", "000001"}});
        const Contestacion nadie = s.Post("recuperar/validar", {{"email", "nadie@ejemplo.com"}, {"codigo", "000001"}});
        EXPECT_EQ(mal.codigo, nadie.codigo) << vez;
        EXPECT_EQ(mal.cuerpo, nadie.cuerpo) << vez;
    }
    // Only the known address was mailed.
    EXPECT_EQ(s.CorreosPara("nadie@ejemplo.com"), 0u);
    // A lower bound is enough: the test does not require a mail from each of the four rounds.
    EXPECT_GE(s.CorreosPara("rita@ejemplo.com"), 2u);
}

TEST(CuentasHostiles, CadaRutaAplicaLaReglaDeSuPantalla) {
    ServicioDePrueba s;
    // Follows the account's password through the loop, because each change has to give the current
    // one.
    std::string actual = "Visita#2026";
    const std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com", actual);
    int i = 0;
    for (const auto& caso : prueba::CasosContrasena()) {
        // A new address for each case, so a registration can't be refused because an earlier case
        // took the address.
        const std::string email = "alta" + std::to_string(i++) + "@ejemplo.com";
        const Contestacion alta = s.Post("registro", s.Alta("Alta", email, caso.contrasena));
        EXPECT_EQ(alta.Status() == "OK", caso.registro) << caso.contrasena << ": " << alta.Mensaje();
        const Contestacion perfil =
            s.Post("perfil/contrasena", {{"contrasena_actual", actual}, {"nueva", caso.contrasena}}, token);
        EXPECT_EQ(perfil.Status() == "OK", caso.perfil) << caso.contrasena << ": " << perfil.Mensaje();
        // Updated only when the change was accepted. Otherwise the next case would send a wrong
        // current password and fail for a reason unrelated to the rule under test.
        if (perfil.Status() == "OK") actual = caso.contrasena;
    }
    // Recovery, which has no rule of its own in the app, applies the registration's.
    const std::string permiso = Permiso(s, "rita@ejemplo.com");
    // Both passwords contain an eñe, so that letter alone isn't the reason for the refusal; of the
    // two, only the accepted one has a punctuation mark.
    EXPECT_EQ(s.Post("recuperar/cambiar", {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Abcdefgñ1"}})
                  .Status(),
              "DATOS_INVALIDOS");
    // The same permit is sent again and accepted, so a password refused by the rule does not use
    // it up.
    EXPECT_EQ(s.Post("recuperar/cambiar", {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Ñandu#2026"}})
                  .Status(),
              "OK");
}
