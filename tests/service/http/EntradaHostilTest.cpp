// Input crafted to break things: it is refused with a clear message, or stored literally.
#include <gtest/gtest.h>

#include "ServicioDePrueba.h"

using prueba::Campos;
using prueba::Contestacion;
using prueba::ServicioDePrueba;

// Each hostile string goes in through one route and is read back through another. Text that had
// been cut, escaped or run as part of a statement would no longer compare equal, or its table
// would be gone.
TEST(EntradaHostil, TextosConAspectoDeSqlSeGuardanTalCual) {
    ServicioDePrueba s;
    const std::string nombre = "Robert'); DROP TABLE usuarios;--";
    const std::string email = "x'or'1'='1@ejemplo.com";
    const std::string token = s.NuevoVisitante(nombre, email);
    ASSERT_FALSE(token.empty());
    const Contestacion perfil = s.Get("perfil", token);
    EXPECT_EQ(perfil.cuerpo["Nombre"], nombre);
    EXPECT_EQ(perfil.cuerpo["Email"], email);
    // The quotes are taken as an ordinary wrong address and password. The status is the one for
    // failed credentials, neither a login nor a complaint about the form.
    EXPECT_EQ(s.Post("login", {{"Email", "' OR 1=1 --"}, {"Contrasena", "' OR ''='"}}).Status(), "ERROR");

    const std::string admin = s.SesionAdmin();
    const std::string historia = "\"; DELETE FROM personajes; --\n<script>alert(1)</script>";
    const Contestacion creado = s.Post("admin/personajes",
                                       {{"nombre", "%' UNION SELECT hash FROM usuarios --"},
                                        {"historia", historia},
                                        {"imagen", "x.png"},
                                        {"modelo", "m"},
                                        {"tipo", "Mito"}},
                                       admin);
    ASSERT_EQ(creado.Status(), "OK");
    const auto lista = s.Get("personajes").cuerpo["personajes"];
    // The count includes the character just created, so it rests on 12 being there at the start.
    // The next checks also need the newest entry to come last.
    EXPECT_EQ(lista.size(), 13u);
    EXPECT_EQ(lista.back()["Nombre"], "%' UNION SELECT hash FROM usuarios --");
    EXPECT_EQ(lista.back()["Historia"], historia);
    // Reading the visitors as administrator shows that the `usuarios` table outlived the DROP
    // TABLE in the name. The list leaves administrators out, so the one visitor is at index 0.
    EXPECT_EQ(s.Get("admin/usuarios", admin).cuerpo["usuarios"].at(0)["nombre"], nombre);
}

TEST(EntradaHostil, NombresDeImagenQueSalenDeLaCarpeta) {
    ServicioDePrueba s;
    // One picture has to download properly first. Without it, the refusals below could come from a
    // route that serves nothing at all.
    const auto bien = s.Descargar("/Images/Patasola.png");
    ASSERT_TRUE(bien);
    EXPECT_EQ(bien->status, 200);
    EXPECT_EQ(bien->get_header_value("Content-Type"), "image/png");
    // These eight bytes are the PNG signature, so the body is the picture itself. The CR and LF
    // among them would also show up any newline conversion.
    EXPECT_EQ(bien->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // A file outside the pictures folder that a path escape would reach.
    std::filesystem::create_symlink(s.Carpeta() / "telvarion.db", s.Carpeta() / "images" / "enlace.png");
    // Several of these look harmless until they are decoded: `..%2F` and `%2e%2e%2f` both become
    // `../`, `%5C` becomes a backslash, and `%00` becomes a NUL that would end a C string right
    // after `Patasola.png`. The link has an innocent name but its target is the database, so
    // checking the text of the path is not enough to refuse it.
    const std::vector<std::string> caminos = {
        "/Images/../telvarion.db",
        "/Images/..%2Ftelvarion.db",
        "/Images/%2e%2e%2ftelvarion.db",
        "/Images/..%5Ctelvarion.db",
        "/Images/%2Fetc%2Fpasswd",
        "/Images/images%2F..%2F..%2Ftelvarion.db",
        "/Images/Patasola.png%00.txt",
        "/Images/.",
        "/Images/..",
        "/Images/enlace.png",
        "/Images/clave-servicio.bin",
        "/Images/",
        "/Images/no-existe.png",
    };
    for (const std::string& camino : caminos) {
        const auto r = s.Descargar(camino);
        // The result is false when no response arrived, and reading `r->status` would then
        // dereference nothing.
        ASSERT_TRUE(r) << camino;
        EXPECT_GE(r->status, 400) << camino;
        // An SQLite database file begins with the text "SQLite format 3", so finding it would mean
        // the database had been served.
        EXPECT_EQ(r->body.find("SQLite"), std::string::npos) << camino;
        // With exceptions turned off, a body that is not JSON gives a discarded value. The next
        // check then reports the path and the body, where a throw would end the test without them.
        const auto cuerpo = nlohmann::json::parse(r->body, nullptr, false);
        ASSERT_TRUE(cuerpo.is_object()) << camino << ": " << r->body;
        EXPECT_FALSE(cuerpo.value("message", "").empty()) << camino;
    }
}

TEST(EntradaHostil, CuerposDemasiadoGrandes) {
    ServicioDePrueba s;
    // This one field is 307,200 characters long. The refusal must still arrive as the usual JSON
    // answer with a status and a message, not as a dropped connection.
    const std::string enorme(300 * 1024, 'a');
    const Contestacion c =
        s.PostCrudo("login", "Email=" + enorme + "&Contrasena=x", "application/x-www-form-urlencoded");
    EXPECT_EQ(c.codigo, 413);
    EXPECT_EQ(c.Status(), "DATOS_INVALIDOS");
    EXPECT_FALSE(c.Mensaje().empty());
}

TEST(EntradaHostil, FormulariosRotos) {
    ServicioDePrueba s;
    // The account has to exist, because several bodies below carry its real password
    // (`Visita%232026` decodes to `Visita#2026`). A lenient decoder could therefore log in or
    // count a failed attempt.
    s.NuevoVisitante("Rita", "rita@ejemplo.com");
    // The bodies are raw text because a list of fields cannot express a broken escape. `%C3` opens
    // a two-byte UTF-8 sequence that the following `@` cannot complete, and the long address is 95
    // + 6 = 101 characters.
    const std::vector<std::pair<std::string, std::string>> cuerpos = {
        {"escape incompleto", "Email=rita%4&Contrasena=Visita%232026"},
        {"escape no hexadecimal", "Email=rita%zz@ejemplo.com&Contrasena=x"},
        {"UTF-8 roto", "Email=rita%C3@ejemplo.com&Contrasena=Visita%232026"},
        {"byte nulo", "Email=rita%00@ejemplo.com&Contrasena=Visita%232026"},
        {"campo repetido", "Email=otro@ejemplo.com&Email=rita@ejemplo.com&Contrasena=Visita%232026"},
        {"sin contraseña", "Email=rita@ejemplo.com"},
        {"contraseña de 13", "Email=rita@ejemplo.com&Contrasena=Visita%232026xyz"},
        {"correo de 101", "Email=" + std::string(95, 'r') + "@x.com&Contrasena=Visita%232026"},
        {"vacío", ""},
    };
    // All nine must be refused before the credentials are checked. The wrong password sent after
    // the loop leaves 4 attempts, which holds only if it is the first failure counted.
    for (const auto& [porque, cuerpo] : cuerpos) {
        const Contestacion c = s.PostCrudo("login", cuerpo, "application/x-www-form-urlencoded");
        EXPECT_EQ(c.Status(), "DATOS_INVALIDOS") << porque;
        EXPECT_EQ(c.codigo, 400) << porque;
        EXPECT_FALSE(c.Mensaje().empty()) << porque;
    }
    // None of them counted as a failed login.
    EXPECT_EQ(
        s.Post("login", {{"Email", "rita@ejemplo.com"}, {"Contrasena", "Mala#0000"}}).cuerpo["intentos_restantes"], 4);

    const Contestacion json = s.PostCrudo("login", R"({"Email":"rita@ejemplo.com"})", "application/json");
    EXPECT_EQ(json.Status(), "DATOS_INVALIDOS");
    // A broken escape in the query string is refused just as it is in a form body.
    const Contestacion consulta = s.Get("departamentos?id_pais=%zz");
    EXPECT_EQ(consulta.Status(), "DATOS_INVALIDOS");
    // The last value decodes to `1; DROP TABLE municipios`. A parser that stopped at the first
    // character that is not a digit would read 1 and answer with a list, so the whole value has to
    // be a number.
    for (const char* ruta : {"departamentos", "departamentos?id_pais=uno", "departamentos?id_pais=-1",
                             "municipios?id_departamento=1%3B%20DROP%20TABLE%20municipios"}) {
        EXPECT_EQ(s.Get(ruta).Status(), "DATOS_INVALIDOS") << ruta;
    }
    // A well-formed id that matches no country is a different answer from a malformed one. Zero,
    // just below, is a third case: it is accepted and gives an empty list.
    EXPECT_EQ(s.Get("departamentos?id_pais=777").Status(), "NO_ENCONTRADO");
    const Contestacion marcador = s.Get("departamentos?id_pais=0");
    EXPECT_EQ(marcador.Status(), "OK");
    EXPECT_TRUE(marcador.cuerpo["opciones"].empty());
    EXPECT_FALSE(s.Get("municipios?id_departamento=1").cuerpo["opciones"].empty());
}

TEST(EntradaHostil, RutasYMetodosDesconocidos) {
    ServicioDePrueba s;
    const std::string token = s.NuevoVisitante("Rita", "rita@ejemplo.com");
    httplib::Client cliente("127.0.0.1", s.Puerto());
    // `httplib::Result` can be moved but not copied, which rules out a braced list. Filling the
    // vector inside a lambda that is called at once still lets it be const.
    const std::vector<httplib::Result> respuestas = [&] {
        std::vector<httplib::Result> r;
        r.push_back(cliente.Get("/api/no-existe"));
        r.push_back(cliente.Get("/api/login"));
        r.push_back(cliente.Post("/api/personajes", "", "application/x-www-form-urlencoded"));
        r.push_back(cliente.Delete("/api/perfil"));
        r.push_back(cliente.Get("/otra/cosa"));
        r.push_back(cliente.Get("/api/perfil/"));
        r.push_back(cliente.Patch("/api/login", "Email=a", "application/x-www-form-urlencoded"));
        r.push_back(cliente.Options("/api/login"));
        return r;
    }();
    // A known path with the wrong method gets 404 as well, not 405. None of these requests carries
    // a session, yet `/api/perfil` answers 404 and not 401, so the route is matched before the
    // session is checked.
    for (const auto& r : respuestas) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
        const auto cuerpo = nlohmann::json::parse(r->body, nullptr, false);
        ASSERT_TRUE(cuerpo.is_object()) << r->body;
        EXPECT_EQ(cuerpo["status"], "NO_ENCONTRADO");
    }
    // `_method` is honoured on POST only, and only for the two methods the app sends.
    EXPECT_EQ(s.Post("progreso", {{"_method", "GET"}, {"id_personaje", "1"}}, token).Status(), "DATOS_INVALIDOS");
}

TEST(EntradaHostil, LosSecretosNoLleganAlRegistro) {
    ServicioDePrueba s;
    const std::string clave = "Secreta#77";
    Campos campos{{"Nombre", "Rita"}, {"Email", "rita@ejemplo.com"}, {"Contrasena", clave}};
    for (auto& l : s.LugarValido()) campos.push_back(l);
    ASSERT_EQ(s.Post("registro", campos).Status(), "OK");
    // This code has to be read before recovery is requested, since the same call later returns the
    // recovery code for this address.
    const std::string codigo = s.UltimoCodigo("rita@ejemplo.com");
    const std::string token =
        s.Post("registro/verificar", {{"Email", "rita@ejemplo.com"}, {"codigo", codigo}}).cuerpo["token"];
    EXPECT_EQ(s.Post("recuperar/enviar", {{"email", "rita@ejemplo.com"}}).Status(), "OK");
    const std::string recuperacion = s.UltimoCodigo("rita@ejemplo.com");
    const std::string permiso =
        s.Post("recuperar/validar", {{"email", "rita@ejemplo.com"}, {"codigo", recuperacion}}).cuerpo["permiso"];
    EXPECT_EQ(s.Post("recuperar/cambiar",
                     {{"email", "rita@ejemplo.com"}, {"permiso", permiso}, {"nueva_contra", "Nueva#2026"}})
                  .Status(),
              "OK");
    const std::vector<std::string> registro = s.Registro();
    ASSERT_FALSE(registro.empty());
    bool hayLogin = false;
    for (const std::string& linea : registro) {
        for (const std::string& secreto : {clave, std::string("Nueva#2026"), codigo, recuperacion, token, permiso}) {
            EXPECT_EQ(linea.find(secreto), std::string::npos) << linea;
        }
        // Despite its name, the flag looks for the line of the verification request. It proves
        // that the requests above reached the log, so the searches for secrets did not pass merely
        // for lack of lines.
        hayLogin = hayLogin || linea.find("POST /api/registro/verificar 200") != std::string::npos;
    }
    EXPECT_TRUE(hayLogin) << "requests are logged with method, path and status";

    // Neither does the database hold them in the clear.
    std::ifstream base(s.Carpeta() / "telvarion.db", std::ios::binary);
    // In write-ahead mode SQLite keeps recent changes in this file until a checkpoint, so the main
    // file alone could miss them. If the file does not exist, the stream simply adds nothing.
    std::ifstream wal(s.Carpeta() / "telvarion.db-wal", std::ios::binary);
    const std::string contenido =
        std::string(std::istreambuf_iterator<char>(base), {}) + std::string(std::istreambuf_iterator<char>(wal), {});
    // The two mailed codes are looked for in the log only; this loop says nothing about how they
    // are stored.
    for (const std::string& secreto : {clave, std::string("Nueva#2026"), token, permiso}) {
        EXPECT_EQ(contenido.find(secreto), std::string::npos);
    }
}
