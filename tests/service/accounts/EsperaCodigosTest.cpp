// Codes spent on wrong tries: each one makes the next code wait longer, and the owner still
// receives one; the recovery answer stays the same for known and unknown addresses.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

std::string Otro(const std::string& codigo) { return codigo == "000000" ? "999999" : "000000"; }

// Spends the last code mailed to `email` with five wrong tries at `ruta`.
void Gastar(ServicioDePrueba& s, const std::string& ruta, const char* campo, const std::string& email) {
    for (int i = 0; i < 5; ++i) s.Post(ruta, {{campo, email}, {"codigo", Otro(s.UltimoCodigo(email))}});
}

}  // namespace

TEST(EsperaCodigos, CadaCodigoGastadoAlargaLaEsperaSinCortarLosEnvios) {
    ServicioDePrueba s;
    const std::string email = "beto@ejemplo.com";
    Campos alta{{"Nombre", "Beto"}, {"Email", email}, {"Contrasena", "Beto#2026"}};
    for (auto& l : s.LugarValido()) alta.push_back(l);
    ASSERT_EQ(s.Post("registro", alta).Status(), "OK");
    // Thirty codes spent, far past the twenty wrong codes that used to stop every send for a day.
    std::int64_t anterior = 0;
    for (int gastados = 1; gastados <= 30; ++gastados) {
        Gastar(s, "registro/verificar", "Email", email);
        s.Reloj().Avanzar(60);
        const Contestacion pronto = s.Post("registro/reenviar", {{"Email", email}});
        if (gastados <= 6) {
            ASSERT_EQ(pronto.Status(), "ESPERA") << gastados;
            const std::int64_t segundos = pronto.cuerpo["segundos"];
            EXPECT_EQ(segundos + 60, std::min<std::int64_t>(60 << gastados, 3600))
                << "the gap doubles with each spent code, up to an hour";
            EXPECT_GE(segundos, anterior);
            anterior = segundos;
        }
        s.Reloj().Avanzar(3600);
        const std::size_t correos = s.CorreosPara(email);
        ASSERT_EQ(s.Post("registro/reenviar", {{"Email", email}}).Status(), "OK") << gastados;
        ASSERT_EQ(s.CorreosPara(email), correos + 1) << "within the hour the owner receives a code";
    }
    EXPECT_EQ(s.Post("registro/verificar", {{"Email", email}, {"codigo", s.UltimoCodigo(email)}}).Status(), "OK");
}

TEST(EsperaCodigos, RecuperarContestaIgualYLaDuenaRecibeSuCodigo) {
    ServicioDePrueba s;
    const std::string email = "rita@ejemplo.com";
    s.NuevoVisitante("Rita", email);
    for (int gastados = 0; gastados < 25; ++gastados) {
        const std::size_t correos = s.CorreosPara(email);
        const Contestacion conocido = s.Post("recuperar/enviar", {{"email", email}});
        const Contestacion desconocido = s.Post("recuperar/enviar", {{"email", "nadie@ejemplo.com"}});
        EXPECT_EQ(conocido.codigo, desconocido.codigo);
        EXPECT_EQ(conocido.cuerpo, desconocido.cuerpo);
        ASSERT_EQ(s.CorreosPara(email), correos + 1) << gastados;
        Gastar(s, "recuperar/validar", "email", email);
        s.Reloj().Avanzar(3600);
    }
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", email}}).Status(), "OK");
    EXPECT_EQ(s.Post("recuperar/validar", {{"email", email}, {"codigo", s.UltimoCodigo(email)}}).Status(), "OK");
}
