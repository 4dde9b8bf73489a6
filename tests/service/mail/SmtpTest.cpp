// Mail over SMTP (libcurl) against a small SMTP peer on loopback.
#include <gtest/gtest.h>

#include <regex>

#include "PuertaSmtp.h"
#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::PuertaSmtp;
using prueba::ServicioDePrueba;

namespace {

// Builds a complete registration form, place fields included, so that the address is the only
// thing that differs between calls.
Campos Registro(ServicioDePrueba& s, const std::string& email) {
    Campos campos{{"Nombre", "Correo Real"}, {"Email", email}, {"Contrasena", "Correo#2026"}};
    for (auto& l : s.LugarValido()) campos.push_back(l);
    return campos;
}

}  // namespace

TEST(Smtp, ElCodigoSalePorSmtp) {
    // Declared before the service because its port goes into the configuration. It is also
    // destroyed after the service, so the peer outlives its client.
    PuertaSmtp puerta;
    ServicioDePrueba s([&](servicio::Configuracion& c) {
        c.smtp.url = "smtp://127.0.0.1:" + std::to_string(puerta.Puerto());
        c.smtp.inseguro = true;  // the peer speaks no TLS
    });
    const Contestacion registro = s.Post("registro", Registro(s, "real@ejemplo.com"));
    ASSERT_EQ(registro.Status(), "OK") << registro.Mensaje();
    // No wait is needed: the answer to the registration comes after the mail has been handed over,
    // and the peer stores a message before confirming it.
    ASSERT_EQ(puerta.Mensajes().size(), 1u);
    EXPECT_EQ(puerta.Destinatarios().at(0), "<real@ejemplo.com>");
    const std::string mensaje = puerta.Mensajes().at(0);
    EXPECT_NE(mensaje.find("To: real@ejemplo.com\r\n"), std::string::npos);
    EXPECT_NE(mensaje.find("From: Telvarion <no-responder@telvarion.local>\r\n"), std::string::npos);
    // The first blank line ends the headers. Searching only after it keeps digits in a header from
    // being taken for the code.
    const auto cuerpo = mensaje.find("\r\n\r\n");
    ASSERT_NE(cuerpo, std::string::npos);
    std::smatch codigo;
    const std::string texto = mensaje.substr(cuerpo);
    // The word boundaries demand exactly six digits, so a longer number such as 1234567 does not
    // match.
    ASSERT_TRUE(std::regex_search(texto, codigo, std::regex(R"(\b(\d{6})\b)")));
    EXPECT_EQ(s.Post("registro/verificar", {{"Email", "real@ejemplo.com"}, {"codigo", codigo[1].str()}}).Status(),
              "OK");
    EXPECT_FALSE(std::filesystem::exists(s.Carpeta() / "outbox")) << "with SMTP nothing goes to the outbox";
}

TEST(Smtp, SinTlsNingunCodigoSaleSalvoQueSePermita) {
    PuertaSmtp puerta;  // offers no STARTTLS
    // The refused round has to come first. One peer serves both rounds and keeps its messages, so
    // the counts are 0 and then 1; the other way round, the first message would still be there in
    // the second.
    for (const bool inseguro : {false, true}) {
        ServicioDePrueba s([&](servicio::Configuracion& c) {
            c.smtp.url = "smtp://127.0.0.1:" + std::to_string(puerta.Puerto());
            c.smtp.inseguro = inseguro;
        });
        const Contestacion registro = s.Post("registro", Registro(s, "real@ejemplo.com"));
        EXPECT_EQ(registro.Status(), inseguro ? "OK" : "ERROR_CORREO") << registro.Mensaje();
        EXPECT_EQ(puerta.Mensajes().size(), inseguro ? 1u : 0u) << "plain SMTP allowed: " << inseguro;
    }
}

TEST(Smtp, UnEnvioFallidoSeInformaYNoBloqueaElSiguiente) {
    int cerrado = 0;
    {
        PuertaSmtp temporal;  // a port that is certainly closed once this peer is gone
        cerrado = temporal.Puerto();
    }
    // Nothing listens on that port any more, so the connection itself fails, before any question
    // of TLS arises.
    ServicioDePrueba s([&](servicio::Configuracion& c) { c.smtp.url = "smtp://127.0.0.1:" + std::to_string(cerrado); });
    const Contestacion fallido = s.Post("registro", Registro(s, "real@ejemplo.com"));
    EXPECT_EQ(fallido.Status(), "ERROR_CORREO");
    EXPECT_FALSE(fallido.Mensaje().empty());
    // The dropped code leaves no resend gap behind: the next try sends at once.
    const Contestacion otra = s.Post("registro", Registro(s, "real@ejemplo.com"));
    EXPECT_EQ(otra.Status(), "ERROR_CORREO");
    // Recovery never tells an address apart, even when mail fails.
    EXPECT_EQ(s.Post("recuperar/enviar", {{"email", "admin@telvarion.local"}}).cuerpo,
              s.Post("recuperar/enviar", {{"email", "nadie@telvarion.local"}}).cuerpo);
}
