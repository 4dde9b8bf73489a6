// A visitor's whole life with the service, in the order the app drives it.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

namespace {

Campos Registro(ServicioDePrueba& s, const std::string& nombre, const std::string& email, const std::string& clave) {
    Campos campos{{"Nombre", nombre}, {"Email", email}, {"Contrasena", clave}};
    for (auto& lugar : s.LugarValido()) campos.push_back(lugar);
    return campos;
}

}  // namespace

TEST(RecorridoVisitante, DelRegistroAlCierreDeSesion) {
    ServicioDePrueba s;

    // The cascading place lists: ids are JSON strings, sent back unchanged.
    const Contestacion paises = s.Get("paises");
    ASSERT_EQ(paises.Status(), "OK");
    ASSERT_TRUE(paises.cuerpo["opciones"].at(0)["id"].is_string());

    // Registration: the e-mail is stored trimmed and lower-cased, a code goes to the outbox.
    Campos registro = Registro(s, "  Ana María  ", "  Ana.Maria@Ejemplo.COM ", "Ñandú#2026");
    const Contestacion alta = s.Post("registro", registro);
    ASSERT_EQ(alta.Status(), "OK") << alta.Mensaje();
    EXPECT_EQ(alta.cuerpo["email"], "ana.maria@ejemplo.com");
    const std::string email = "ana.maria@ejemplo.com";
    const std::string codigo = s.UltimoCodigo(email);
    ASSERT_EQ(codigo.size(), 6u);
    const std::string correo = s.UltimoCorreo(email);
    EXPECT_NE(correo.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(correo.find("Date: "), std::string::npos);
    EXPECT_NE(correo.find("Hola, Ana María:"), std::string::npos);

    // Not verified yet: login sends the app to its verification panel.
    const Contestacion pendiente = s.Post("login", {{"Email", "Ana.Maria@Ejemplo.COM"}, {"Contrasena", "Ñandú#2026"}});
    EXPECT_EQ(pendiente.Status(), "NO_VERIFICADO");
    EXPECT_FALSE(pendiente.cuerpo.contains("token"));

    // Registering the pending address again is answered as a new registration, with a code of its own.
    const std::size_t antes = s.CorreosPara(email);
    s.Reloj().Avanzar(61);
    const Contestacion otraVez = s.Post("registro", registro);
    EXPECT_EQ(otraVez.Status(), "OK");
    EXPECT_EQ(otraVez.Mensaje(), alta.Mensaje());
    EXPECT_EQ(s.CorreosPara(email), antes + 1);
    const std::string codigoNuevo = s.UltimoCodigo(email);

    // A wrong code is refused and counted; the right one signs in, and the other code serves no more.
    const std::string incorrecto = codigoNuevo == "000000" ? "111111" : "000000";
    const Contestacion mal = s.Post("registro/verificar", {{"Email", email}, {"codigo", incorrecto}});
    EXPECT_EQ(mal.Status(), "CODIGO_INVALIDO");
    EXPECT_EQ(mal.cuerpo["intentos_restantes"], 4);
    const Contestacion verificada = s.Post("registro/verificar", {{"Email", email}, {"codigo", codigoNuevo}});
    ASSERT_EQ(verificada.Status(), "OK") << verificada.Mensaje();
    if (codigo != codigoNuevo) {
        EXPECT_EQ(s.Post("registro/verificar", {{"Email", email}, {"codigo", codigo}}).Status(), "CODIGO_INVALIDO");
    }
    EXPECT_EQ(verificada.cuerpo["rol"], 1);
    EXPECT_EQ(verificada.cuerpo["nombre"], "Ana María");
    EXPECT_TRUE(verificada.cuerpo["id_usuario"].is_number_integer());
    EXPECT_EQ(s.Post("registro/verificar", {{"Email", email}, {"codigo", codigoNuevo}}).Status(), "CODIGO_INVALIDO")
        << "a code serves once";

    // Login as typed by the user (case as typed, trimmed by the app).
    const Contestacion login = s.Post("login", {{"Email", "ANA.MARIA@ejemplo.com"}, {"Contrasena", "Ñandú#2026"}});
    ASSERT_EQ(login.Status(), "OK");
    const std::string token = login.cuerpo["token"];
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, verificada.cuerpo["token"].get<std::string>());

    // Profile.
    Contestacion perfil = s.Get("perfil", token);
    ASSERT_EQ(perfil.Status(), "OK");
    EXPECT_EQ(perfil.cuerpo["Nombre"], "Ana María");
    EXPECT_EQ(perfil.cuerpo["Email"], email);
    EXPECT_EQ(s.Post("perfil/nombre", {{"nuevo_valor", "  Ana M.  "}}, token).Status(), "OK");
    EXPECT_EQ(s.Get("perfil", token).cuerpo["Nombre"], "Ana M.");
    const Contestacion claveMal = s.Post("perfil/verificar-contrasena", {{"contrasena_actual", "Otra#2026"}}, token);
    EXPECT_EQ(claveMal.Status(), "CONTRASENA_INCORRECTA");
    EXPECT_NE(claveMal.codigo, 401) << "a wrong password must not end the app's session";
    EXPECT_EQ(s.Post("perfil/verificar-contrasena", {{"contrasena_actual", "Ñandú#2026"}}, token).Status(), "OK");

    // Progress: two scans, one repeated; an unknown character is refused.
    const auto personajes = s.Get("personajes").cuerpo["personajes"];
    const int primero = personajes.at(0)["Id"];
    const int segundo = personajes.at(1)["Id"];
    EXPECT_EQ(s.Post("progreso", {{"id_personaje", std::to_string(segundo)}}, token).Status(), "OK");
    EXPECT_EQ(s.Post("progreso", {{"id_personaje", std::to_string(primero)}}, token).Status(), "OK");
    EXPECT_EQ(s.Post("progreso", {{"id_personaje", std::to_string(primero)}}, token).Status(), "OK");
    EXPECT_EQ(s.Post("progreso", {{"id_personaje", "999999"}}, token).Status(), "NO_ENCONTRADO");
    const Contestacion progreso = s.Get("progreso", token);
    ASSERT_EQ(progreso.Status(), "OK");
    EXPECT_EQ(progreso.cuerpo["personajes"], nlohmann::json::array({primero, segundo}));
    EXPECT_EQ(progreso.cuerpo["total"], personajes.size());

    // A password change keeps the session that made it and ends the others.
    const std::string otraSesion = s.Post("login", {{"Email", email}, {"Contrasena", "Ñandú#2026"}}).cuerpo["token"];
    EXPECT_EQ(
        s.Post("perfil/contrasena", {{"contrasena_actual", "Ñandú#2026"}, {"nueva", "Selva#2027"}}, token).Status(),
        "OK");
    EXPECT_EQ(s.Get("perfil", token).Status(), "OK");
    const Contestacion vencida = s.Get("perfil", otraSesion);
    EXPECT_EQ(vencida.codigo, 401);
    EXPECT_EQ(vencida.Status(), "NO_AUTENTICADO");
    EXPECT_EQ(s.Post("login", {{"Email", email}, {"Contrasena", "Ñandú#2026"}}).Status(), "ERROR");

    // An e-mail change needs the current password, ends every session and must be verified.
    EXPECT_EQ(
        s.Post("perfil/correo", {{"contrasena_actual", "Nada#0000"}, {"nuevo_valor", "ana@nuevo.co"}}, token).Status(),
        "CONTRASENA_INCORRECTA");
    const Contestacion cambio =
        s.Post("perfil/correo", {{"contrasena_actual", "Selva#2027"}, {"nuevo_valor", " Ana@Nuevo.co "}}, token);
    ASSERT_EQ(cambio.Status(), "NO_VERIFICADO") << cambio.Mensaje();
    EXPECT_EQ(s.Get("perfil", token).codigo, 401);
    const std::string codigoCorreo = s.UltimoCodigo("ana@nuevo.co");
    ASSERT_EQ(codigoCorreo.size(), 6u);
    EXPECT_EQ(s.Post("login", {{"Email", "ana@nuevo.co"}, {"Contrasena", "Selva#2027"}}).Status(), "NO_VERIFICADO");
    EXPECT_EQ(s.Post("login", {{"Email", email}, {"Contrasena", "Selva#2027"}}).Status(), "ERROR");
    const Contestacion reverificada =
        s.Post("registro/verificar", {{"Email", "ana@nuevo.co"}, {"codigo", codigoCorreo}});
    ASSERT_EQ(reverificada.Status(), "OK");
    EXPECT_EQ(s.Get("progreso", reverificada.cuerpo["token"]).cuerpo["personajes"].size(), 2u) << "progress kept";

    // Recovery: the code becomes a single-use permit, which becomes a new password.
    s.Reloj().Avanzar(61);
    ASSERT_EQ(s.Post("recuperar/enviar", {{"email", "ana@nuevo.co"}}).Status(), "OK");
    const std::string codigoRecuperacion = s.UltimoCodigo("ana@nuevo.co");
    EXPECT_NE(s.UltimoCorreo("ana@nuevo.co").find("contraseña"), std::string::npos);
    EXPECT_EQ(s.Post("recuperar/validar",
                     {{"email", "ana@nuevo.co"}, {"codigo", codigoRecuperacion == "123456" ? "654321" : "123456"}})
                  .Status(),
              "CODIGO_INVALIDO");
    const Contestacion permiso =
        s.Post("recuperar/validar", {{"email", "ana@nuevo.co"}, {"codigo", codigoRecuperacion}});
    ASSERT_EQ(permiso.Status(), "OK");
    const std::string valorPermiso = permiso.cuerpo["permiso"];
    const std::string sesionPrevia = reverificada.cuerpo["token"];
    EXPECT_EQ(
        s.Post("recuperar/cambiar", {{"email", "ana@nuevo.co"}, {"permiso", valorPermiso}, {"nueva_contra", "corta"}})
            .Status(),
        "DATOS_INVALIDOS");
    EXPECT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "ana@nuevo.co"}, {"permiso", valorPermiso}, {"nueva_contra", "Río#Claro9"}})
                  .Status(),
              "OK");
    EXPECT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "ana@nuevo.co"}, {"permiso", valorPermiso}, {"nueva_contra", "Otra#Vez99"}})
                  .Status(),
              "PERMISO_INVALIDO")
        << "a permit serves once";
    EXPECT_EQ(s.Get("perfil", sesionPrevia).codigo, 401) << "a recovered password ends every session";
    const Contestacion final = s.Post("login", {{"Email", "ana@nuevo.co"}, {"Contrasena", "Río#Claro9"}});
    ASSERT_EQ(final.Status(), "OK");

    // Logout ends the session for good.
    const std::string ultimo = final.cuerpo["token"];
    EXPECT_EQ(s.PostCrudo("logout", "", "application/x-www-form-urlencoded", ultimo).Status(), "OK");
    const Contestacion despues = s.Get("progreso", ultimo);
    EXPECT_EQ(despues.codigo, 401);
    EXPECT_EQ(despues.Status(), "NO_AUTENTICADO");
    EXPECT_EQ(s.PostCrudo("logout", "", "application/x-www-form-urlencoded", ultimo).codigo, 401);
}

TEST(RecorridoVisitante, RutasConSesionSinTokenValido) {
    ServicioDePrueba s;
    const std::string ajeno(64, 'a');
    for (const std::string& token : {std::string(), ajeno, std::string("corto")}) {
        for (const char* ruta : {"perfil", "progreso"}) {
            const Contestacion c = s.Get(ruta, token);
            EXPECT_EQ(c.codigo, 401) << ruta;
            EXPECT_EQ(c.Status(), "NO_AUTENTICADO") << ruta;
            EXPECT_FALSE(c.Mensaje().empty());
        }
        for (const char* ruta : {"perfil/nombre", "perfil/correo", "perfil/contrasena", "perfil/verificar-contrasena",
                                 "progreso", "logout"}) {
            EXPECT_EQ(s.Post(ruta, {{"nuevo_valor", "x"}}, token).Status(), "NO_AUTENTICADO") << ruta;
        }
    }
}

TEST(RecorridoVisitante, RecuperarNoDelataSiElCorreoExiste) {
    ServicioDePrueba s;
    s.NuevoVisitante("Luis", "luis@ejemplo.com");
    const Contestacion registrado = s.Post("recuperar/enviar", {{"email", "luis@ejemplo.com"}});
    const Contestacion desconocido = s.Post("recuperar/enviar", {{"email", "nadie@ejemplo.com"}});
    EXPECT_EQ(registrado.codigo, desconocido.codigo);
    EXPECT_EQ(registrado.cuerpo, desconocido.cuerpo);
    EXPECT_EQ(registrado.Status(), "OK");
    EXPECT_EQ(s.CorreosPara("nadie@ejemplo.com"), 0u);
    EXPECT_EQ(s.UltimoCodigo("luis@ejemplo.com").size(), 6u);
    // Inside the resend gap the answer stays the same and no second code goes out.
    const std::size_t enviados = s.CorreosPara("luis@ejemplo.com");
    EXPECT_EQ(s.Post("recuperar/enviar", {{"email", "luis@ejemplo.com"}}).cuerpo, desconocido.cuerpo);
    EXPECT_EQ(s.CorreosPara("luis@ejemplo.com"), enviados);
    // An unknown address fails validation like a wrong code.
    EXPECT_EQ(s.Post("recuperar/validar", {{"email", "nadie@ejemplo.com"}, {"codigo", "123456"}}).Status(),
              "CODIGO_INVALIDO");
}

TEST(RecorridoVisitante, ReenviarCodigoRespetaLaEspera) {
    ServicioDePrueba s;
    Campos campos = Registro(s, "Sara", "sara@ejemplo.com", "Sabana#2026");
    ASSERT_EQ(s.Post("registro", campos).Status(), "OK");
    const Contestacion pronto = s.Post("registro/reenviar", {{"Email", "sara@ejemplo.com"}});
    EXPECT_EQ(pronto.Status(), "ESPERA");
    EXPECT_GT(pronto.cuerpo["segundos"].get<int>(), 0);
    EXPECT_LE(pronto.cuerpo["segundos"].get<int>(), 60);
    EXPECT_EQ(s.CorreosPara("sara@ejemplo.com"), 1u);
    s.Reloj().Avanzar(60);
    const Contestacion luego = s.Post("registro/reenviar", {{"Email", "sara@ejemplo.com"}});
    EXPECT_EQ(luego.Status(), "OK");
    EXPECT_EQ(luego.cuerpo["segundos"], 60);
    EXPECT_EQ(s.CorreosPara("sara@ejemplo.com"), 2u);
    // Unknown and verified addresses get the words of a sent code, and nothing is sent.
    EXPECT_EQ(s.Post("registro/reenviar", {{"Email", "otro@ejemplo.com"}}).cuerpo, luego.cuerpo);
    EXPECT_EQ(s.CorreosPara("otro@ejemplo.com"), 0u);
}

TEST(RecorridoVisitante, RegistroRechazaDatosSinCambiarNada) {
    ServicioDePrueba s;
    const Campos lugar = s.LugarValido();
    const auto con = [&](std::string nombre, std::string email, std::string clave, Campos lugares) {
        Campos campos{{"Nombre", nombre}, {"Email", email}, {"Contrasena", clave}};
        for (auto& l : lugares) campos.push_back(l);
        return campos;
    };
    Campos otroDepartamento = lugar;
    otroDepartamento[1].second = "2";  // a department that is not the municipality's
    struct Caso {
        const char* porque;
        Campos campos;
        bool sobreCorreo;
    };
    const std::vector<Caso> casos = {
        {"sin nombre", con("   ", "a@ejemplo.com", "Clave#2026", lugar), false},
        {"nombre largo", con(std::string(51, 'n'), "a@ejemplo.com", "Clave#2026", lugar), false},
        {"correo sin arroba", con("Ana", "ana.ejemplo.com", "Clave#2026", lugar), true},
        {"correo con tilde", con("Ana", "ñandú@ejemplo.com", "Clave#2026", lugar), true},
        {"correo largo", con("Ana", std::string(95, 'a') + "@x.com", "Clave#2026", lugar), true},
        {"clave corta", con("Ana", "a@ejemplo.com", "Cl#1", lugar), false},
        {"clave sin símbolo", con("Ana", "a@ejemplo.com", "Clave2026", lugar), false},
        {"clave de 13", con("Ana", "a@ejemplo.com", "Clave#2026abc", lugar), false},
        {"lugar incoherente", con("Ana", "a@ejemplo.com", "Clave#2026", otroDepartamento), false},
        {"lugar inexistente",
         con("Ana", "a@ejemplo.com", "Clave#2026",
             {{"id_pais", "1"}, {"id_departamento", "1"}, {"id_municipio", "99999"}}),
         false},
        {"lugar no numérico",
         con("Ana", "a@ejemplo.com", "Clave#2026",
             {{"id_pais", "uno"}, {"id_departamento", "1"}, {"id_municipio", "1"}}),
         false},
        {"faltan lugares", con("Ana", "a@ejemplo.com", "Clave#2026", {}), false},
    };
    for (const Caso& caso : casos) {
        const Contestacion c = s.Post("registro", caso.campos);
        EXPECT_EQ(c.Status(), "DATOS_INVALIDOS") << caso.porque;
        if (caso.sobreCorreo) {
            EXPECT_NE(c.Mensaje().find("correo"), std::string::npos) << caso.porque;
        }
    }
    EXPECT_EQ(s.Post("login", {{"Email", "a@ejemplo.com"}, {"Contrasena", "Clave#2026"}}).Status(), "ERROR");
    EXPECT_EQ(s.CorreosPara("a@ejemplo.com"), 0u);

    // A verified address cannot be registered again; the refusal names the e-mail.
    s.NuevoVisitante("Ana", "a@ejemplo.com");
    const Contestacion repetido = s.Post("registro", con("Otra", "A@Ejemplo.com", "Clave#2026", lugar));
    EXPECT_EQ(repetido.Status(), "DATOS_INVALIDOS");
    EXPECT_NE(repetido.Mensaje().find("correo"), std::string::npos);
}
