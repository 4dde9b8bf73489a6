// Security events leave one grep-able log line each, with the client, the account and the event,
// and never a password, a code or a token.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::ServicioDePrueba;

namespace {

// The test drives one service through sign-up, verification, logins, a password change, a recovery
// and an admin creation, and then reads its log back. This helper keeps the lines that contain
// "seguridad ", in log order, so ordinary log lines cannot disturb the checks. Those lines are
// matched twice: once against the list of expected events, and once for their shape and for
// secrets. The id, code and tokens compared come from the replies and mails of the same run, so
// the requests must keep their order.
std::vector<std::string> Eventos(const ServicioDePrueba& s) {
    std::vector<std::string> eventos;
    for (const std::string& linea : s.Registro()) {
        if (linea.find("seguridad ") != std::string::npos) eventos.push_back(linea);
    }
    return eventos;
}

}  // namespace

TEST(EventosSeguridad, UnaLineaPorEventoSinSecretos) {
    ServicioDePrueba s;
    const std::string origen = "127.0.0.9";
    Campos alta{{"Nombre", "Rita"}, {"Email", "rita@ejemplo.com"}, {"Contrasena", "Visita#2026"}};
    for (auto& l : s.LugarValido()) alta.push_back(l);
    ASSERT_EQ(s.PostDesde(origen, "registro", alta).Status(), "OK");
    const std::string codigo = s.UltimoCodigo("rita@ejemplo.com");
    // The wrong code has to differ from the mailed one, so a mailed "000000" is answered with
    // "111111".
    const std::string otro = codigo == "000000" ? "111111" : "000000";
    s.PostDesde(origen, "registro/verificar", {{"Email", "rita@ejemplo.com"}, {"codigo", otro}});
    const auto verificada =
        s.PostDesde(origen, "registro/verificar", {{"Email", "rita@ejemplo.com"}, {"codigo", codigo}});
    ASSERT_EQ(verificada.Status(), "OK");
    // The log carries the account id as text, while the reply gives it as a number.
    const std::string id = std::to_string(verificada.cuerpo["id_usuario"].get<std::int64_t>());
    s.PostDesde(origen, "login", {{"Email", "rita@ejemplo.com"}, {"Contrasena", "Falsa#2026"}});
    // No account has this address, so its failure is expected under "cuenta=-", apart from Rita's
    // own failed login.
    s.PostDesde(origen, "login", {{"Email", "nadie@ejemplo.com"}, {"Contrasena", "Falsa#2026"}});
    const auto login = s.PostDesde(origen, "login", {{"Email", "rita@ejemplo.com"}, {"Contrasena", "Visita#2026"}});
    const std::string token = login.cuerpo.value("token", "");
    ASSERT_EQ(s.PostDesde(origen, "perfil/contrasena", {{"contrasena_actual", "Visita#2026"}, {"nueva", "Nueva#2026"}},
                          token)
                  .Status(),
              "OK");
    ASSERT_EQ(s.PostDesde(origen, "recuperar/enviar", {{"email", "rita@ejemplo.com"}}).Status(), "OK");
    const std::string admin = s.SesionAdmin();
    const auto creado = s.PostDesde(origen, "admin/personajes",
                                    {{"nombre", "El Mandinga"}, {"historia", "Una historia."}, {"imagen", "m.png"},
                                     {"modelo", "m.glb"}, {"tipo", "Mito"}},
                                    admin);
    ASSERT_EQ(creado.Status(), "OK") << creado.Mensaje();

    const std::string c = " cliente=" + origen + " cuenta=";
    // The admin entry stops at "cuenta=" because the test does not hold the admin's id; whatever
    // follows is accepted here and its form is checked by the pattern below.
    const std::vector<std::string> esperados = {
        "evento=codigo_enviado" + c + id,
        "evento=codigo_incorrecto" + c + id,
        "evento=correo_verificado" + c + id,
        "evento=acceso_fallido" + c + id,
        "evento=acceso_fallido" + c + "-",
        "evento=acceso_correcto" + c + id,
        "evento=contrasena_cambiada" + c + id,
        "evento=codigo_recuperacion_enviado" + c + id,
        "evento=admin_personaje_creado" + c,
    };
    const auto eventos = Eventos(s);
    for (const std::string& esperado : esperados) {
        // A count of one catches both a missing event and an event logged twice.
        const auto lineas = std::count_if(eventos.begin(), eventos.end(), [&](const std::string& l) {
            return l.find("seguridad " + esperado) != std::string::npos;
        });
        EXPECT_EQ(lineas, 1) << esperado;
    }
    const std::regex forma(R"(seguridad evento=[a-z_]+ cliente=\S+ cuenta=(\d+|-)$)");
    for (const std::string& linea : eventos) {
        EXPECT_TRUE(std::regex_search(linea, forma)) << linea;
        for (const std::string& secreto : {std::string("Visita#2026"), std::string("Nueva#2026"), codigo, token,
                                           admin}) {
            EXPECT_EQ(linea.find(secreto), std::string::npos) << linea;
        }
    }
}
