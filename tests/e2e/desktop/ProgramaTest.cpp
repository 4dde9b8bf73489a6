// The program's command line and its automation protocol: every line gets one answer, and a
// mistake is told in words without stopping the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/desktop/ProgramaEnMarcha.h"

namespace {

namespace fs = std::filesystem;
using Json = ProgramaEnMarcha::Json;

class ProgramaTest : public ::testing::Test {
protected:
    ProgramaTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = fs::path(TELVARION_TEST_OUTPUT_DIR) / "desktop" / info->name();
        // Emptied before each run, so neither an old log nor an old capture can make a check pass.
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
    }
    // The common start without a window, its data kept inside the test's folder; extra options
    // follow.
    std::vector<std::string> Sin(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a{"--headless", "--data", (carpeta / "datos").string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    fs::path Registro() const { return carpeta / "telvarion.log"; }
    std::string Log() const {
        // Read afresh at each call, so it shows what the program has written up to then; a missing
        // file reads as empty.
        std::ifstream f(Registro());
        return {std::istreambuf_iterator<char>(f), {}};
    }

    fs::path carpeta;
};

TEST_F(ProgramaTest, BadOptionsAndImpossibleStartsEndAtOnceWithTheirReason) {
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        const char* motivo;
    };
    // Each row gives the arguments, the exit status and a piece of text the log must contain. The
    // rows tell two kinds of refusal apart: 2 when the command line itself is wrong, such as an
    // unknown option, a missing value or two that exclude each other, and 1 when the options are
    // well formed but the start fails, as with a scene or video that does not exist.
    const Caso casos[] = {
        {{"--help"}, 0, ""},
        {Sin({"--desconocida"}), 2, "Opción desconocida: --desconocida"},
        {Sin({"--profile", "plegable"}), 2, "Perfil desconocido: plegable"},
        {Sin({"--scene"}), 2, "Falta el valor de --scene"},
        {Sin({"--scene", "No existe"}), 1, "No existe"},
        {Sin({"--scene", "../escapada"}), 1, "escapada"},
        {Sin({"--server", "http://servicio.example"}), 1, "Origen del servidor rechazado"},
        {Sin({"--camera", "uno"}), 2, "--camera espera el número de una cámara"},
        {Sin({"--camera", "0", "--video", "placas.avi"}), 2, "Use --camera o --video, no las dos"},
        {Sin({"--video", "no-existe.avi"}), 1, "No se pudo abrir el vídeo no-existe.avi"},
    };
    for (const Caso& c : casos) {
        // The last argument is what tells the rows apart, so it labels a failure.
        SCOPED_TRACE(c.argumentos.back());
        // The log is opened for appending; without this an earlier row's message would still be
        // there to be found.
        fs::remove(Registro());
        // A start that should have been refused but keeps running is killed after the default 30
        // seconds and gives -1, which matches none of the rows.
        EXPECT_EQ(ProgramaEnMarcha::Ejecutar(c.argumentos, Registro()), c.estado);
        EXPECT_NE(Log().find(c.motivo), std::string::npos) << Log();
    }
}

TEST_F(ProgramaTest, NoDisplayWithoutHeadlessSaysHowToRunIt) {
    // No --headless this time. The three variables override whatever the machine running the test
    // has set, so the outcome does not depend on its desktop.
    ProgramaEnMarcha programa({"--data", (carpeta / "datos").string(), "--scene", "ui-sample"}, Registro(),
                              {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    // The program has to give up by itself with status 1; one still running at the deadline would
    // give -1.
    EXPECT_EQ(programa.Terminar(), 1);
    // The message must name the option that gets the user out of this.
    EXPECT_NE(Log().find("--headless"), std::string::npos) << Log();
}

TEST_F(ProgramaTest, EveryLineIsAnsweredAndAMistakeNeverStopsTheProgram) {
    ProgramaEnMarcha programa(Sin({"--scene", "ui-sample", "--screenshots", (carpeta / "capturas").string()}),
                              Registro());
    struct Error {
        std::string linea;
        const char* mensaje;
    };
    // Each line is sent as it stands and its answer must contain the text beside it. They go from
    // lines that are no order at all, including "[1, 2]", which is valid JSON but not an object,
    // to orders that lack a field, name something that does not exist or ask for a file outside
    // the captures folder. They share one running program, so each answer also shows that it
    // survived the line before.
    const Error errores[] = {
        {"esto no es JSON", "Línea no válida"},
        {"[1, 2]", "Línea no válida"},
        {R"({"sin": "orden"})", "Falta \"cmd\""},
        {R"({"cmd": "volar"})", "Orden desconocida: volar"},
        {R"({"cmd": "click"})", "Falta \"path\""},
        {R"({"cmd": "click", "path": "Pantalla/Nada"})", "No existe el objeto Pantalla/Nada"},
        {R"({"cmd": "click", "path": "Pantalla", "text": "Nadie lo dice"})", "Nada bajo Pantalla muestra"},
        {R"({"cmd": "type", "text": "hola"})", "Ningún campo tiene el foco"},
        {R"({"cmd": "key", "key": "F13"})", "Tecla desconocida: F13"},
        {R"({"cmd": "wait"})", "necesita seconds, frames, active, text, scene u option"},
        {R"({"cmd": "wait", "text": "Nunca aparece", "timeout": 0.2})", "Tiempo agotado"},
        {R"({"cmd": "track", "target": "Madremonte"})", "No hay ningún objetivo RA llamado Madremonte"},
        {R"({"cmd": "screenshot", "file": "../fuera"})", "Nombre de captura no válido"},
        {R"({"cmd": "screenshot", "file": "/tmp/fuera"})", "Nombre de captura no válido"},
        {R"({"cmd": "tree", "path": "Nada"})", "No existe el objeto Nada"},
    };
    for (const Error& e : errores) {
        SCOPED_TRACE(e.linea);
        // Linea and not Orden, because some of these lines could not be built from a JSON value.
        const Json r = programa.Linea(e.linea);
        // The default is true, so an answer without "ok" fails here.
        EXPECT_EQ(r.value("ok", true), false) << r.dump();
        // This check is the one that proves the program answered: Linea's own errors, such as a
        // missing answer, have "ok" false as well but carry other words.
        EXPECT_NE(r.value("error", "").find(e.mensaje), std::string::npos) << r.dump();
    }

    // Still going: a field takes Spanish text typed into it, the tree shows it, an id comes back.
    EXPECT_TRUE(programa.Orden({{"cmd", "type"}, {"path", "Pantalla/Formulario/Correo"}, {"text", "ñandú@pingüino.co"}})
                    .value("ok", false));
    // Typing and showing need not happen in the same frame, so the text is waited for before the
    // tree is read.
    EXPECT_TRUE(programa.Orden({{"cmd", "wait"}, {"text", "ñandú@pingüino.co"}, {"timeout", 5}}).value("ok", false));
    // The number is arbitrary; the answer must carry back the same id the order had.
    const Json arbol = programa.Orden({{"cmd", "tree"}, {"path", "Pantalla/Formulario/Correo"}, {"id", 41}});
    EXPECT_EQ(arbol["id"], 41);
    EXPECT_EQ(arbol["tree"]["text"], "ñandú@pingüino.co");
    EXPECT_EQ(arbol["tree"]["interactable"], true);
    // Read as a double, so the width may be written as an integer or with decimals.
    EXPECT_EQ(arbol["tree"]["rect"]["w"].get<double>() > 0, true);

    // A password is shown as the field shows it.
    programa.Orden({{"cmd", "type"}, {"path", "Pantalla/Formulario/Contrasena"}, {"text", "Clave#ñ1"}});
    // Two frames give the field time to update what it shows before the tree is read.
    programa.Orden({{"cmd", "wait"}, {"frames", 2}});
    // One asterisk per character, not per byte: "Clave#ñ1" has 8 characters but 9 bytes in UTF-8,
    // because ñ takes two.
    EXPECT_EQ(programa.Orden({{"cmd", "tree"}, {"path", "Pantalla/Formulario/Contrasena"}})["tree"]["text"], "********");

    // The name is given without an extension, and the file is expected as formulario.png. It is
    // looked for as soon as the answer arrives, so the answer must not come before the picture is
    // written.
    const Json captura = programa.Orden({{"cmd", "screenshot"}, {"file", "formulario"}});
    EXPECT_TRUE(fs::exists(carpeta / "capturas" / "formulario.png")) << captura.dump();
    const Json registro = programa.Orden({{"cmd", "log"}});
    // Fatal, because the next line searches the entries; they are dumped as one text, so the
    // position of the start message does not matter.
    ASSERT_TRUE(registro["log"].is_array());
    EXPECT_NE(registro["log"].dump().find("Telvarion en marcha"), std::string::npos);
    EXPECT_TRUE(programa.Orden({{"cmd", "quit"}}).value("ok", false));
    // The order to quit is answered first and the program ends afterwards, with status 0 and no
    // need to be killed.
    EXPECT_EQ(programa.Terminar(), 0);
}

} // namespace
