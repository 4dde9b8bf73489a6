// A visit without coverage: the program signs in once online, then the service goes away; the
// visitor scans and opens the catalogue; the program is closed and opened again once the service
// is back, and what was scanned reaches it by itself, once each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/desktop/ProgramaEnMarcha.h"
#include "ServicioDePrueba.h"

namespace {

namespace fs = std::filesystem;
using Json = ProgramaEnMarcha::Json;

constexpr const char* kCorreo = "sin.cobertura@parque.co";
constexpr const char* kClave = "Visita#2026";
constexpr const char* kSinConexion = "Sin conexión: esta es la última lista guardada.";

class SinConexionTest : public ::testing::Test {
protected:
    SinConexionTest() {
        carpeta = ProgramaEnMarcha::CarpetaDeLaPrueba();
        servicio.NuevoVisitante("Ana Sin Cobertura", kCorreo, kClave);
    }
    std::unique_ptr<ProgramaEnMarcha> Arrancar(const std::string& origen, const std::string& registro) {
        return std::make_unique<ProgramaEnMarcha>(ProgramaEnMarcha::SinVentana(origen, carpeta, "notch-720x1600"),
                                                  carpeta / registro);
    }
    void Clic(ProgramaEnMarcha& p, const std::string& camino) { p.Exigir({{"cmd", "click"}, {"path", camino}}); }
    void Escena(ProgramaEnMarcha& p, const std::string& escena) {
        p.Exigir({{"cmd", "wait"}, {"scene", escena}, {"timeout", 20}});
    }
    void Entrar(ProgramaEnMarcha& p) {
        // The e-mail field starts with the last sign-in's address.
        p.Exigir({{"cmd", "type"}, {"path", "Lienzo/Contenido/GrupoContrasena/Contrasena"}, {"text", kClave}});
        Clic(p, "Lienzo/Contenido/Entrar");
        Escena(p, "Menu Inicio");
    }
    // The catalogue's rows as the tree shows them, and how many carry the scanned mark.
    size_t Marcados(ProgramaEnMarcha& p) {
        const std::string filas = p.Exigir({{"cmd", "tree"}, {"path", "Catalogo/Cuerpo/Lista/Contenido"}}).dump();
        size_t n = 0;
        for (size_t i = filas.find("(escaneado)"); i != std::string::npos; i = filas.find("(escaneado)", i + 1)) ++n;
        return n;
    }
    // Counts, per message, the log lines read from the program since the last call.
    void Leer(ProgramaEnMarcha& p, std::map<std::string, int>& vistas) {
        const Json lineas = p.Exigir({{"cmd", "log"}})["log"];
        for (const auto& linea : lineas) ++vistas[linea.value("message", "")];
    }
    nlohmann::json Ajustes() const {
        std::ifstream f(carpeta / "datos" / "ajustes.json");
        return nlohmann::json::parse(f, nullptr, false);
    }

    prueba::ServicioDePrueba servicio;
    fs::path carpeta;
};

TEST_F(SinConexionTest, ScansAndTheCatalogueWithoutCoverageReachTheServiceOnceItIsBack) {
    const std::string token = servicio.Post("login", {{"Email", kCorreo}, {"Contrasena", kClave}}).cuerpo.value("token", "");
    const auto total = servicio.Get("progreso", token).cuerpo.value("total", 0);
    ASSERT_GT(total, 3);

    auto app = Arrancar(servicio.Origen(), "en-linea.log");
    ProgramaEnMarcha& p = *app;
    Escena(p, "Inicio sesion");
    p.Exigir({{"cmd", "type"}, {"path", "Lienzo/Contenido/GrupoCorreo/Correo"}, {"text", kCorreo}});
    Entrar(p);
    // The catalogue once online: its pictures go to the disk cache beside the settings.
    Clic(p, "Lienzo/Contenido/BotonCatalogo");
    Escena(p, "Catalogo");
    p.Exigir({{"cmd", "wait"}, {"text", "0 de " + std::to_string(total) + " mitos escaneados"}, {"timeout", 20}});
    p.Exigir({{"cmd", "wait"}, {"seconds", 1.5}});
    p.Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(p, "Menu Inicio");
    size_t imagenes = 0;
    for (const auto& e : fs::directory_iterator(carpeta / "datos" / "imagenes")) imagenes += e.is_regular_file();
    EXPECT_GE(imagenes, 4u);
    servicio.Detener();

    // Three sculptures scanned and heard without a connection.
    Clic(p, "Lienzo/Contenido/BotonEscanear");
    Escena(p, "RA");
    for (const char* objetivo : {"Patasola", "Mohan", "Madremonte"}) {
        p.Exigir({{"cmd", "track"}, {"target", objetivo}});
        p.Exigir({{"cmd", "wait"}, {"seconds", 1.5}});
        p.Exigir({{"cmd", "lose"}, {"target", objetivo}});
    }
    p.Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(p, "Menu Inicio");

    // The kept list with the three marked and counted, and the line that says why.
    Clic(p, "Lienzo/Contenido/BotonCatalogo");
    Escena(p, "Catalogo");
    p.Exigir({{"cmd", "wait"}, {"text", kSinConexion}, {"timeout", 20}});
    const std::string linea = "3 de " + std::to_string(total) + " mitos escaneados";
    p.Exigir({{"cmd", "wait"}, {"text", linea}, {"timeout", 5}});
    EXPECT_EQ(Marcados(p), 3u);
    p.Exigir({{"cmd", "screenshot"}, {"file", "01-catalogo-sin-conexion.png"}});
    std::map<std::string, int> primera;
    Leer(p, primera);
    EXPECT_EQ(primera["Error al obtener personajes: No hay conexión con el servidor. Revisa tu internet."], 1);
    p.Exigir({{"cmd", "quit"}});
    EXPECT_EQ(p.Terminar(), 0);
    int wavs = 0;
    for (const auto& e : fs::directory_iterator(carpeta / "voz"))
        if (e.path().extension() == ".wav" && fs::file_size(e.path()) > 10000) ++wavs;
    EXPECT_GE(wavs, 3) << "each story was read aloud";

    // Opened again with the service back: the three arrive within 30 s, with no tracking at all.
    servicio.Reiniciar();
    auto otra = Arrancar(servicio.Origen(), "de-vuelta.log");
    Escena(*otra, "Inicio sesion");
    std::map<std::string, int> segunda;
    for (int i = 0; i < 60 && segunda.size() < 3; ++i) {
        otra->Exigir({{"cmd", "wait"}, {"seconds", 0.5}});
        std::map<std::string, int> vistas;
        Leer(*otra, vistas);
        for (const auto& [mensaje, veces] : vistas)
            if (mensaje.starts_with("Escaneo del personaje ")) segunda[mensaje] += veces;
    }
    const auto progreso = servicio.Get("progreso", token).cuerpo;
    EXPECT_EQ(progreso["personajes"].size(), 3u) << progreso.dump();
    ASSERT_EQ(segunda.size(), 3u);
    const nlohmann::json ajustes = Ajustes();
    for (const auto& id : progreso["personajes"]) {
        const std::string clave = std::string("personaje_") + kCorreo + "_" + std::to_string(id.get<int>());
        EXPECT_EQ(ajustes["integer"].value(clave, 0), 1) << clave;
        EXPECT_EQ(segunda["Escaneo del personaje " + std::to_string(id.get<int>()) + " registrado."], 1);
    }
    EXPECT_FALSE(ajustes["text"].contains(std::string("escaneos_pendientes_") + kCorreo)) << ajustes.dump();

    // Signed in again, the catalogue shows the live list.
    Entrar(*otra);
    Clic(*otra, "Lienzo/Contenido/BotonCatalogo");
    Escena(*otra, "Catalogo");
    otra->Exigir({{"cmd", "wait"}, {"text", linea}, {"timeout", 20}});
    const std::string filas = otra->Exigir({{"cmd", "tree"}, {"path", "Catalogo/Cuerpo/Lista/Contenido"}}).dump();
    EXPECT_EQ(filas.find(kSinConexion), std::string::npos);
    EXPECT_EQ(Marcados(*otra), 3u);
    otra->Exigir({{"cmd", "screenshot"}, {"file", "02-catalogo-en-linea.png"}});
    Leer(*otra, segunda);
    for (const auto& [mensaje, veces] : segunda) {
        if (!mensaje.starts_with("Escaneo del personaje ")) continue;
        EXPECT_EQ(veces, 1) << mensaje << ": nothing sent twice";
    }
    otra->Exigir({{"cmd", "quit"}});
    EXPECT_EQ(otra->Terminar(), 0);
}

} // namespace
