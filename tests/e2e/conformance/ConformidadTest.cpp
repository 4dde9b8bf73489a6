// telvarion-conformance in a process of its own, as an operator runs it, against the reference
// service in-process on loopback: whole, and behind a scripted faulty service that answers one
// route wrongly for each kind of fault the tool looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BuzonImapDePrueba.h"
#include "CorridaConformidad.h"
#include "LeerArchivo.h"
#include "ServicioDefectuoso.h"
#include "ServicioDePrueba.h"

namespace {

using Respuesta = ServicioDefectuoso::Respuesta;
using prueba::ServicioDePrueba;

// A character whose picture name has a space, so the "%20" rule is put to the test.
constexpr const char* kImagenConEspacio = "Pata sola.png";

std::filesystem::path CarpetaDeLaPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = std::string(info->test_suite_name()) + "." + info->name();
    std::ranges::replace(nombre, '/', '_');
    const auto carpeta = std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "conformance" / nombre;
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    return carpeta;
}

class Conformidad : public ::testing::Test {
protected:
    Conformidad() : carpeta(CarpetaDeLaPrueba()) {
        const auto imagenes = servicio.Carpeta() / "images";
        std::filesystem::copy_file(imagenes / "Patasola.png", imagenes / kImagenConEspacio);
        const auto creado = servicio.Post("admin/personajes",
                                          {{"nombre", "La Pata Sola"},
                                           {"historia", "Una versión con espacio en el nombre del archivo."},
                                           {"imagen", kImagenConEspacio},
                                           {"modelo", "modelos/patasola.glb"},
                                           {"tipo", "Mito"}},
                                          servicio.SesionAdmin());
        EXPECT_EQ(creado.Status(), "OK") << creado.Mensaje();
    }

    CorridaConformidad Correr(const std::string& origen, std::vector<std::string> extra = {}) {
        std::vector<std::string> argumentos = {origen, "--admin-email", ServicioDePrueba::kCorreoAdmin, "--outbox",
                                               (servicio.Carpeta() / "outbox").string(), "--json", "informe.json"};
        argumentos.insert(argumentos.end(), extra.begin(), extra.end());
        return CorridaConformidad::Ejecutar(carpeta, argumentos, ServicioDePrueba::kContrasenaAdmin);
    }

    std::set<std::string> Usuarios() {
        std::set<std::string> nombres;
        const auto lista = servicio.Get("admin/usuarios", servicio.SesionAdmin());
        for (const auto& u : lista.cuerpo["usuarios"]) nombres.insert(u.value("nombre", ""));
        return nombres;
    }

    // Every message in the outbox, waited for, by file name.
    std::set<std::filesystem::path> Correos() {
        servicio.CorreosPara("");
        std::set<std::filesystem::path> archivos;
        for (const auto& e : std::filesystem::directory_iterator(servicio.Carpeta() / "outbox")) archivos.insert(e.path());
        return archivos;
    }

    ServicioDePrueba servicio;
    std::filesystem::path carpeta;
};

TEST_F(Conformidad, ElServicioDeReferenciaPasaEnteroYLaPruebaSoloTocaLoSuyo) {
    const auto personajesAntes = servicio.Get("personajes").cuerpo["personajes"];
    const auto usuariosAntes = Usuarios();
    const auto correosAntes = Correos();
    const std::string nombreAdmin = servicio.Get("perfil", servicio.SesionAdmin()).cuerpo.value("Nombre", "");

    const CorridaConformidad c = Correr(servicio.Origen());

    ASSERT_EQ(c.salida, 0) << c.texto << c.errores;
    EXPECT_TRUE(c.Con("FAIL").empty()) << c.texto;
    EXPECT_TRUE(c.Con("WARN").empty()) << c.texto;
    EXPECT_TRUE(c.Con("SKIP").empty()) << c.texto;
    EXPECT_GT(c.Con("PASS").size(), 80u);
    EXPECT_NE(c.texto.find("Resumen: "), std::string::npos);
    EXPECT_NE(c.texto.find("Tiempos por ruta"), std::string::npos);
    // The administrator's password is in the tool's environment and nowhere else.
    for (const std::string& salida : {c.texto, c.errores, c.informe.dump()})
        EXPECT_EQ(salida.find(ServicioDePrueba::kContrasenaAdmin), std::string::npos);

    // What the run made carries its prefix, and it took away the characters it made.
    const std::string prefijo = c.informe["prefijo"];
    ASSERT_TRUE(prefijo.starts_with("conformidad-"));
    const std::string etiqueta = "Conformidad " + prefijo.substr(std::string("conformidad-").size());
    EXPECT_EQ(servicio.Get("personajes").cuerpo["personajes"], personajesAntes);
    for (const std::string& nombre : Usuarios()) {
        if (!usuariosAntes.contains(nombre)) {
            EXPECT_TRUE(nombre.starts_with(etiqueta)) << nombre;
        }
    }
    for (const auto& correo : Correos()) {
        if (correosAntes.contains(correo)) continue;
        const std::string texto = LeerArchivo(correo);
        EXPECT_NE(texto.find("\r\nTo: admin+" + prefijo + "-"), std::string::npos) << texto.substr(0, 300);
    }
    EXPECT_EQ(servicio.Get("perfil", servicio.SesionAdmin()).cuerpo.value("Nombre", ""), nombreAdmin);
    // Nothing written in its working folder (also its HOME) but the report.
    std::set<std::string> escrito;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) escrito.insert(e.path().filename().string());
    EXPECT_EQ(escrito, (std::set<std::string>{"informe.json", "salida"}));
}

TEST_F(Conformidad, LosCodigosTambienLleganPorUnBuzonImap) {
    BuzonImapDePrueba imap(servicio.Carpeta() / "outbox", "buzon", "Clave-imap-1");
    // A wrong password stops the run before its first request.
    const CorridaConformidad rechazada = CorridaConformidad::Ejecutar(
        carpeta, {servicio.Origen(), "--imap", imap.Url()}, "", {"TELVARION_CONFORMANCE_IMAP_PASSWORD=otra"});
    EXPECT_EQ(rechazada.salida, 2) << rechazada.texto << rechazada.errores;
    EXPECT_NE(rechazada.errores.find("no respondió"), std::string::npos) << rechazada.errores;
    EXPECT_EQ(imap.Rechazos(), 1);
    const CorridaConformidad c = CorridaConformidad::Ejecutar(
        carpeta,
        {servicio.Origen(), "--admin-email", ServicioDePrueba::kCorreoAdmin, "--imap", imap.Url(), "--json", "informe.json"},
        ServicioDePrueba::kContrasenaAdmin, {"TELVARION_CONFORMANCE_IMAP_PASSWORD=Clave-imap-1"});
    ASSERT_EQ(c.salida, 0) << c.texto << c.errores;
    EXPECT_TRUE(c.Con("FAIL").empty()) << c.texto;
    EXPECT_EQ(c.Resultado("POST recuperar/validar")["veredicto"], "PASS");
    EXPECT_GT(imap.Ingresos(), 0);
    EXPECT_EQ(imap.Rechazos(), 1);
    EXPECT_EQ(c.texto.find("Clave-imap-1"), std::string::npos);
}

TEST_F(Conformidad, LosCodigosSePuedenTeclearCuandoLosPide) {
    std::vector<std::string> preguntadas;
    const CorridaConformidad c = CorridaConformidad::Ejecutar(
        carpeta, {servicio.Origen(), "--ask-codes", "--json", "informe.json"}, "", {},
        [&](const std::string& email) {
            preguntadas.push_back(email);
            return "  " + servicio.UltimoCodigo(email) + " ";  // typed with blanks around it
        });
    ASSERT_EQ(c.salida, 0) << c.texto << c.errores;
    EXPECT_TRUE(c.Con("FAIL").empty()) << c.texto;
    for (const char* id : {"POST registro/verificar", "POST registro/verificar (correo nuevo)", "POST recuperar/validar"})
        EXPECT_EQ(c.Resultado(id)["veredicto"], "PASS") << id;
    const std::string prefijo = c.informe["prefijo"];
    EXPECT_EQ(preguntadas, (std::vector<std::string>{"visitante+" + prefijo + "-a@example.com",
                                                     "visitante+" + prefijo + "-b@example.com",
                                                     "visitante+" + prefijo + "-b@example.com"}));
}

TEST_F(Conformidad, SinBuzonNiAdministradorOmiteLoQueNoPuedeProbarYNoFalla) {
    const CorridaConformidad c = CorridaConformidad::Ejecutar(carpeta, {servicio.Origen(), "--json", "informe.json"}, "");
    ASSERT_EQ(c.salida, 0) << c.texto << c.errores;
    EXPECT_TRUE(c.Con("FAIL").empty()) << c.texto;
    EXPECT_EQ(c.Resultado("POST registro/verificar").value("detalle", ""),
              "sin --outbox, --imap ni --ask-codes no hay cómo leer el código enviado a visitante+" +
                  c.informe["prefijo"].get<std::string>() + "-a@example.com");
    EXPECT_EQ(c.Resultado("POST login (administrador)").value("detalle", ""),
              "sin --admin-email no se prueba la administración");
    EXPECT_EQ(c.Resultado("GET personajes")["veredicto"], "PASS");
}

// One route answered wrongly: the report names exactly that route, with the reason.
struct Defecto {
    const char* nombre;
    ServicioDefectuoso::Defecto defecto;
    const char* falla;   // the one FAIL expected, or null
    const char* aviso;   // the one WARN expected when nothing fails, or null
    const char* motivo;  // part of the detail of that line
};

void PrintTo(const Defecto& d, std::ostream* os) { *os << d.nombre; }

bool Es(const httplib::Request& p, const char* metodo, const std::string& camino) {
    return p.method == metodo && p.path == camino;
}

template <class F>
void CambiarJson(Respuesta& r, F cambio) {
    auto json = nlohmann::ordered_json::parse(r.cuerpo, nullptr, false);
    if (!json.is_object()) return;
    cambio(json);
    r.cuerpo = json.dump();
}

bool Ok(const Respuesta& r) { return r.cuerpo.find(R"("status":"OK")") != std::string::npos; }

const Defecto kDefectos[] = {
    {"CampoConOtroNombre",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "POST", "/api/recuperar/enviar") && p.body.find("Email=") == std::string::npos)
             r = {400, R"({"status":"DATOS_INVALIDOS","message":"Escribe tu correo."})", "application/json"};
     },
     "POST recuperar/enviar", nullptr, "la app espera «OK»"},
    {"PutSoloComoMetodo",
     [](const httplib::Request& p, Respuesta& r) {
         if (p.method == "POST" && p.path.starts_with("/api/admin/personajes/") && p.body.starts_with("_method=PUT") && Ok(r))
             r = {405, R"({"status":"METODO_NO_PERMITIDO","message":"Usa PUT."})", "application/json"};
     },
     "POST admin/personajes/{id} (PUT)", nullptr, "«METODO_NO_PERMITIDO»"},
    {"IdDeOpcionNumerico",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "GET", "/api/municipios"))
             CambiarJson(r, [](auto& j) {
                 for (auto& o : j["opciones"]) o["id"] = std::stoi(o["id"].template get<std::string>());
             });
     },
     "GET municipios", nullptr, "«opciones[0].id» debe ser texto y llegó entero"},
    {"MiembroAusente",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "GET", "/api/perfil") && Ok(r)) CambiarJson(r, [](auto& j) { j.erase("Email"); });
     },
     "GET perfil", nullptr, "falta el miembro «Email» (texto)"},
    {"EstadoEnMinusculas",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "POST", "/api/perfil/nombre") && Ok(r)) CambiarJson(r, [](auto& j) { j["status"] = "ok"; });
     },
     "POST perfil/nombre", nullptr, "la app distingue mayúsculas de minúsculas"},
    {"EstadoQueNoEsTexto",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "POST", "/api/perfil/verificar-contrasena") && r.codigo == 401)
             CambiarJson(r, [](auto& j) { j["status"] = 401; });
     },
     "POST perfil/verificar-contrasena (sesión cerrada)", nullptr, "«status» debe ser texto y llegó entero (401)"},
    {"SesionVencidaSin401",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "GET", "/api/perfil") && r.codigo == 401) r.codigo = 200;
     },
     "GET perfil (sesión cerrada)", nullptr, "HTTP 200 en vez de 401"},
    {"RespuestaQueNoEsJson",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "GET", "/api/admin/usuarios") && Ok(r)) r = {500, "<html><body>Error</body></html>", "text/html"};
     },
     "GET admin/usuarios", nullptr, "no es un objeto JSON"},
    {"ImagenConEspacioSoloComoMas",
     [](const httplib::Request& p, Respuesta& r) {
         if (p.target.starts_with("/Images/") && p.target.find("%20") != std::string::npos)
             r = {404, R"({"status":"NO_ENCONTRADO","message":"No existe."})", "application/json"};
     },
     "GET Images/ (nombres con espacios, %20)", nullptr, "1 de 1 imágenes"},
    {"VisitanteEnAdministracion",
     [](const httplib::Request& p, Respuesta& r) {
         if (Es(p, "GET", "/api/admin/usuarios") && r.codigo == 403)
             r = {200, R"({"status":"OK","message":"Visitantes.","usuarios":[]})", "application/json"};
     },
     nullptr, "GET admin/usuarios (token de visitante)", "un visitante pudo usar una ruta de administración"},
    {"RutaLenta",
     [](const httplib::Request& p, Respuesta&) {
         if (Es(p, "GET", "/api/paises")) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
     },
     nullptr, "tiempo de GET paises", "la app espera 20 s como mucho"},
};

class ConDefecto : public Conformidad, public ::testing::WithParamInterface<Defecto> {};

TEST_P(ConDefecto, ElInformeNombraLaRutaMalRespondida) {
    const Defecto& d = GetParam();
    ServicioDefectuoso defectuoso(servicio.Puerto(), d.defecto);
    const CorridaConformidad c = Correr(defectuoso.Origen());
    const char* id = d.falla ? d.falla : d.aviso;
    ASSERT_TRUE(c.informe.is_object()) << c.texto << c.errores;
    EXPECT_EQ(c.salida, d.falla ? 1 : 0) << c.texto;
    EXPECT_EQ(c.Con("FAIL"), d.falla ? std::vector<std::string>{d.falla} : std::vector<std::string>{}) << c.texto;
    if (d.aviso) {
        EXPECT_EQ(c.Con("WARN"), std::vector<std::string>{d.aviso}) << c.texto;
    }
    const auto linea = c.Resultado(id);
    ASSERT_TRUE(linea.is_object()) << c.texto;
    EXPECT_NE(linea.value("detalle", "").find(d.motivo), std::string::npos) << linea.dump();
    if (d.falla) {
        // What was sent and what came back, so the operator can see the difference.
        EXPECT_FALSE(linea.value("enviado", "").empty() || linea.value("recibido", "").empty()) << linea.dump();
        EXPECT_NE(c.texto.find(std::string("FAIL  ") + d.falla), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Defectos, ConDefecto, ::testing::ValuesIn(kDefectos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Operator mistakes stop the run before any request, with the reason.
struct Mal {
    std::vector<std::string> argumentos;
    const char* motivo;
};

TEST(ConformidadOpciones, UnaOrdenMalDadaSeExplicaYNoEnviaNada) {
    const Mal casos[] = {
        {{}, "Falta el ORIGEN"},
        {{"http://127.0.0.1:9", "--admin-password", "Parque#2026"}, "TELVARION_CONFORMANCE_ADMIN_PASSWORD"},
        {{"http://parque.example.org"}, "no sirve"},
        {{"https://parque.example.org", "--outbox", "correo", "--ask-codes"}, "una sola"},
        {{"http://127.0.0.1:9", "--imap", "imap://buzon:clave@127.0.0.1/INBOX"}, "no lleva la contraseña"},
        {{"http://127.0.0.1:9", "--imap", "imap://correo.example.org/INBOX"}, "un buzón de esta máquina"},
        {{"http://127.0.0.1:9", "--json"}, "--json necesita un valor"},
        {{"http://127.0.0.1:9", "--outbox", "no-existe"}, "la carpeta no-existe no existe"},
        {{"http://127.0.0.1:9", "--imap", "imap://buzon@127.0.0.1:9/INBOX"}, "no respondió"},
    };
    const auto carpeta = CarpetaDeLaPrueba();
    for (const Mal& caso : casos) {
        const CorridaConformidad c = CorridaConformidad::Ejecutar(carpeta, caso.argumentos, "");
        EXPECT_EQ(c.salida, 2) << caso.motivo;
        EXPECT_NE(c.errores.find(caso.motivo), std::string::npos) << c.errores;
        EXPECT_EQ(c.errores.find("Parque#2026"), std::string::npos);
    }
}

}  // namespace
