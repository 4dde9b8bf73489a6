// The window path once, for real: the program in an SDL window on an X server, its picture
// taken from the server (not from the renderer), an X pointer click that moves the app on, and
// the music through SDL's audio path with its file-writing driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/e2e/desktop/PantallaVirtual.h"
#include "tests/e2e/desktop/ProgramaEnMarcha.h"

namespace {

namespace fs = std::filesystem;
using Json = ProgramaEnMarcha::Json;

TEST(VentanaTest, AnXClickInTheRealWindowMovesTheAppOnAndTheMusicReachesSdlAudio) {
    const fs::path carpeta = fs::path(TELVARION_TEST_OUTPUT_DIR) / "desktop" / "ventana";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    PantallaVirtual pantalla;
    ASSERT_TRUE(pantalla.Lista()) << "Xvfb no arrancó";
    const fs::path audio = carpeta / "audio.raw";
    // The X and message-bus libraries that SDL loads into a windowed run keep memory they never
    // free, some from modules unloaded by exit; the leak check stays on for every headless run of
    // the same code.
    ProgramaEnMarcha programa({"--scene", "Menu Inicio", "--data", (carpeta / "datos").string()},
                              carpeta / "telvarion.log",
                              {{"DISPLAY", pantalla.Nombre()}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"SDL_AUDIODRIVER", "disk"},
                               {"SDL_DISKAUDIOFILE", audio.string()}, {"SDL_VIDEODRIVER", "x11"}});
    const auto ventana = pantalla.Buscar("Telvarion", 20);
    ASSERT_TRUE(ventana) << "no apareció la ventana";
    // Scaled to fit the 1024-pixel-high display, keeping the phone's proportions.
    EXPECT_LE(ventana->alto, 1024);
    EXPECT_NEAR(static_cast<double>(ventana->ancho) / ventana->alto, 1080.0 / 1920, 0.01);
    ASSERT_TRUE(programa.Orden({{"cmd", "wait"}, {"seconds", 0.5}}).value("ok", false));

    // The picture as the X server shows it: the green header at the top, the paper below.
    ASSERT_TRUE(pantalla.Fotografiar(*ventana, carpeta / "ventana-menu.png"));
    EXPECT_EQ(pantalla.Pixel(ventana->x + ventana->ancho / 2, ventana->y + 20), 0x004D00u);
    EXPECT_EQ(pantalla.Pixel(ventana->x + 10, ventana->y + ventana->alto - 10), 0xF4F1EAu);

    // Where the settings button is in phone pixels, and so in the window.
    const Json arbol = programa.Orden({{"cmd", "tree"}, {"path", "Lienzo/Contenido/BotonAjustes"}});
    ASSERT_TRUE(arbol.value("ok", false)) << arbol.dump();
    const double escala = static_cast<double>(ventana->ancho) / 1080;
    const Json& r = arbol["tree"]["rect"];
    pantalla.Clic(ventana->x + static_cast<int>((r["x"].get<double>() + r["w"].get<double>() / 2) * escala),
                  ventana->y + static_cast<int>((r["y"].get<double>() + r["h"].get<double>() / 2) * escala));
    const Json escena = programa.Orden({{"cmd", "wait"}, {"scene", "Ajustes"}, {"timeout", 10}});
    EXPECT_TRUE(escena.value("ok", false)) << escena.dump();
    ASSERT_TRUE(programa.Orden({{"cmd", "wait"}, {"seconds", 0.3}}).value("ok", false));
    EXPECT_TRUE(pantalla.Fotografiar(*ventana, carpeta / "ventana-ajustes.png"));

    // SDL's disk driver writes what the device would play: the music, not silence.
    ASSERT_TRUE(fs::exists(audio));
    EXPECT_GT(fs::file_size(audio), 48000u);

    EXPECT_TRUE(programa.Orden({{"cmd", "quit"}}).value("ok", false));
    EXPECT_EQ(programa.Terminar(), 0);
}

// A phone's or a kiosk's portrait screen is all the app's, the picture filling its width.
TEST(VentanaTest, APortraitWindowFillsAPortraitDisplay) {
    const fs::path carpeta = fs::path(TELVARION_TEST_OUTPUT_DIR) / "desktop" / "ventana-vertical";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    PantallaVirtual pantalla("720x1440x24");
    ASSERT_TRUE(pantalla.Lista()) << "Xvfb no arrancó";
    ProgramaEnMarcha programa({"--scene", "Menu Inicio", "--data", (carpeta / "datos").string()},
                              carpeta / "telvarion.log",
                              {{"DISPLAY", pantalla.Nombre()}, {"ASAN_OPTIONS", "detect_leaks=0"},
                               {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}});
    const auto ventana = pantalla.Buscar("Telvarion", 20);
    ASSERT_TRUE(ventana) << "no apareció la ventana";
    EXPECT_EQ(ventana->ancho, 720);
    EXPECT_EQ(ventana->alto, 1440);
    ASSERT_TRUE(programa.Orden({{"cmd", "wait"}, {"seconds", 0.5}}).value("ok", false));
    // 1080 x 1920 scaled to 720 wide is 1280 high, centred: the header starts 80 down.
    ASSERT_TRUE(pantalla.Fotografiar(*ventana, carpeta / "ventana-vertical.png"));
    EXPECT_EQ(pantalla.Pixel(360, 100), 0x004D00u);
    EXPECT_EQ(pantalla.Pixel(360, 40), 0x202020u);
    EXPECT_TRUE(programa.Orden({{"cmd", "quit"}}).value("ok", false));
    EXPECT_EQ(programa.Terminar(), 0);
}

} // namespace
