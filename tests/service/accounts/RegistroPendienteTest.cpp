// A registration of an address that already waits for its code: each code activates exactly the
// data it was mailed for, and the answer does not tell that the address was pending.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

Contestacion Login(const ServicioDePrueba& s, const std::string& email, const std::string& clave) {
    return s.Post("login", {{"Email", email}, {"Contrasena", clave}});
}

}  // namespace

TEST(RegistroPendiente, CadaCodigoActivaLosDatosConLosQueSeEnvio) {
    struct Caso {
        const char* quien;
        bool victimaPrimero;
        std::int64_t pausa;  // seconds between the two registrations
    };
    const Caso casos[] = {
        {"the victim first, the intruder inside the resend gap", true, 5},
        {"the victim first, the intruder after the resend gap", true, 120},
        {"the intruder first, the victim after the resend gap", false, 120},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.quien);
        ServicioDePrueba s;
        const std::string email = "vera@ejemplo.com";
        const Campos victima = s.Alta("Vera", email, "Vera#2026");
        const Campos intruso = s.Alta("Intruso", email, "Intruso#666");

        const Contestacion primera = s.Post("registro", caso.victimaPrimero ? victima : intruso);
        const std::string codigoPrimero = s.UltimoCodigo(email);
        s.Reloj().Avanzar(caso.pausa);
        const Contestacion segunda = s.PostDesde("127.0.0.7", "registro", caso.victimaPrimero ? intruso : victima);
        const std::string codigoSegundo = s.UltimoCodigo(email);

        // A new and a pending address are answered alike, each with a code of its own.
        ASSERT_EQ(primera.Status(), "OK") << primera.Mensaje();
        EXPECT_EQ(segunda.Status(), "OK") << segunda.Mensaje();
        EXPECT_EQ(segunda.Mensaje(), primera.Mensaje());
        EXPECT_EQ(segunda.cuerpo["segundos"], primera.cuerpo["segundos"]);
        EXPECT_EQ(s.CorreosPara(email), 2u);
        ASSERT_NE(codigoPrimero, codigoSegundo);

        const std::string& codigoVictima = caso.victimaPrimero ? codigoPrimero : codigoSegundo;
        const Contestacion verificada = s.Post("registro/verificar", {{"Email", email}, {"codigo", codigoVictima}});
        ASSERT_EQ(verificada.Status(), "OK") << verificada.Mensaje();
        EXPECT_EQ(verificada.cuerpo["nombre"], "Vera");
        EXPECT_EQ(Login(s, email, "Intruso#666").Status(), "ERROR");
        EXPECT_EQ(Login(s, email, "Vera#2026").Status(), "OK");
        const std::string& codigoIntruso = caso.victimaPrimero ? codigoSegundo : codigoPrimero;
        EXPECT_EQ(s.Post("registro/verificar", {{"Email", email}, {"codigo", codigoIntruso}}).Status(),
                  "CODIGO_INVALIDO")
            << "once verified, no other registration's code does anything";
    }
}

TEST(RegistroPendiente, LosCodigosDeOtrosRegistrosTienenSusIntentosContados) {
    ServicioDePrueba s;
    const std::string email = "vera@ejemplo.com";
    ASSERT_EQ(s.Post("registro", s.Alta("Vera", email, "Vera#2026")).Status(), "OK");
    ASSERT_EQ(s.Post("registro", s.Alta("Intruso", email, "Intruso#666")).Status(), "OK");
    const std::string codigoIntruso = s.UltimoCodigo(email);
    // Guesses spend the later registration's code as they spend the first one's.
    for (int i = 0; i < 5; ++i) {
        const std::string mal = (codigoIntruso == "000000" ? "11111" : "00000") + std::to_string(i);
        s.Post("registro/verificar", {{"Email", email}, {"codigo", mal}});
    }
    EXPECT_EQ(s.Post("registro/verificar", {{"Email", email}, {"codigo", codigoIntruso}}).Status(), "CODIGO_INVALIDO");
}
