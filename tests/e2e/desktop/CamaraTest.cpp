// The program filming the RA scene's plaques: a video the test makes from the reference
// pictures, fed with --video to the headless program against the reference service, is
// recognised plaque by plaque, each scan recorded and each story read; a camera that is not
// there is said in the camera's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "service/src/demo/PersonajesDemo.h"
#include "tests/e2e/desktop/ProgramaEnMarcha.h"
#include "ServicioDePrueba.h"
#include "tools/video/VideoDeDemostracion.h"

namespace {

namespace fs = std::filesystem;
using Json = ProgramaEnMarcha::Json;

constexpr const char* kCorreo = "camara@parque.co";
constexpr const char* kClave = "Visita#2026";

class CamaraTest : public ::testing::Test {
protected:
    CamaraTest() {
        carpeta = ProgramaEnMarcha::CarpetaDeLaPrueba();
    }
    std::vector<std::string> Argumentos(std::vector<std::string> extra) const {
        std::vector<std::string> a = ProgramaEnMarcha::SinVentana(servicio.Origen(), carpeta, "notch-1080x2400");
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    std::string Archivo(const fs::path& ruta) const {
        std::ifstream f(ruta);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    prueba::ServicioDePrueba servicio;
    fs::path carpeta;
};

TEST_F(CamaraTest, EachPlaqueInAVideoIsRecognisedItsScanRecordedAndItsStoryRead) {
    const std::vector<std::string> placas = {"Mohan", "Llorona", "Bruja"};
    std::vector<std::string> imagenes;
    for (const std::string& p : placas) imagenes.push_back(std::string(TELVARION_ASSETS_DIR) + "/ra/" + p + ".png");
    const std::string video = (carpeta / "placas.avi").string();
    std::string error;
    ASSERT_TRUE(VideoDeDemostracion::Escribir(imagenes, video, {}, error)) << error;
    const std::string token = servicio.NuevoVisitante("Camila", kCorreo, kClave);
    ASSERT_FALSE(token.empty());

    ProgramaEnMarcha p(Argumentos({"--video", video}), carpeta / "telvarion.log");
    p.Exigir({{"cmd", "wait"}, {"scene", "Inicio sesion"}, {"timeout", 20}});
    p.Exigir({{"cmd", "type"}, {"path", "Lienzo/Contenido/GrupoCorreo/Correo"}, {"text", kCorreo}});
    p.Exigir({{"cmd", "type"}, {"path", "Lienzo/Contenido/GrupoContrasena/Contrasena"}, {"text", kClave}});
    p.Exigir({{"cmd", "click"}, {"path", "Lienzo/Contenido/Entrar"}});
    p.Exigir({{"cmd", "wait"}, {"scene", "Menu Inicio"}, {"timeout", 20}});
    p.Exigir({{"cmd", "click"}, {"path", "Lienzo/Contenido/BotonEscanear"}});
    p.Exigir({{"cmd", "wait"}, {"scene", "RA"}, {"timeout", 20}});

    // The video starts when the scene opens its camera: each plaque in turn, the wall between.
    for (const std::string& placa : placas) {
        p.Exigir({{"cmd", "wait"}, {"active", "Lienzo/VistaCamara/" + placa + "/Contenido"}, {"timeout", 60}});
        p.Exigir({{"cmd", "screenshot"}, {"file", "ra-" + placa + ".png"}});
    }
    std::vector<int> esperados;
    const auto& demo = servicio::PersonajesDemo::Todos();
    for (size_t i = 0; i < demo.size(); ++i)
        if (std::find(placas.begin(), placas.end(), fs::path(demo[i].imagen).stem().string()) != placas.end())
            esperados.push_back(static_cast<int>(i) + 1);
    std::vector<int> vistos;
    for (int i = 0; i < 100 && vistos.size() < esperados.size() && !HasFailure(); ++i) {
        p.Exigir({{"cmd", "wait"}, {"seconds", 0.2}});
        vistos = servicio.Get("progreso", token).cuerpo.value("personajes", std::vector<int>{});
    }
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, esperados) << "exactly the plaques shown are recorded";
    p.Exigir({{"cmd", "quit"}});
    EXPECT_EQ(p.Terminar(), 0);

    // Each story was read at once, its first paragraph first.
    const std::string llamadas = Archivo(carpeta / "voz" / "calls.log");
    for (int id : esperados) {
        const std::string historia = demo[static_cast<size_t>(id - 1)].historia;
        EXPECT_NE(llamadas.find("flush: " + historia.substr(0, historia.find('\n'))), std::string::npos)
            << demo[static_cast<size_t>(id - 1)].nombre << "\n" << llamadas;
    }
}

TEST_F(CamaraTest, ACameraThatIsNotThereIsLoggedAndSaidInTheViewAndTheKeysDoNotStandInForIt) {
    ProgramaEnMarcha p(Argumentos({"--camera", "99", "--scene", "RA"}), carpeta / "telvarion.log");
    p.Exigir({{"cmd", "wait"}, {"active", "Lienzo/VistaCamara/SinCamara"}, {"timeout", 20}});
    EXPECT_FALSE(p.Exigir({{"cmd", "tree"}, {"path", "Lienzo/VistaCamara/Visor"}})["tree"].value("active", true));
    EXPECT_FALSE(p.Orden({{"cmd", "key"}, {"key", "1"}}).value("ok", true)) << "the stand-in's keys are off";
    p.Exigir({{"cmd", "screenshot"}, {"file", "ra-sin-camara.png"}});
    p.Exigir({{"cmd", "quit"}});
    EXPECT_EQ(p.Terminar(), 0);
    EXPECT_NE(Archivo(carpeta / "telvarion.log").find("No hay ninguna cámara /dev/video99"), std::string::npos);
}

} // namespace
