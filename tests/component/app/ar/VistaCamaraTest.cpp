// The "RA" scene file with a camera behind it, as a visitor sees it on two phones: the frames
// with the tracked plaque outlined under its story, and what the view says without a camera or
// without the permission to use it.
#include <memory>
#include <string>

#include "EscenaDePrueba.h"
#include "PerfilesDeCaptura.h"
#include "PuenteEnEspera.h"
#include "app/ar/EscaneoRegistro.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ScriptedCamera.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAssets.h"

using engine::Camera;
using engine::DeviceProfile;

namespace {

constexpr const char* kVista = "Lienzo/VistaCamara";

// A portrait frame of 480 x 640: a dim wall with the picture on it, 200 pixels wide, in the
// upper part, and its outline there.
engine::CameraFrame Cuadro(const std::string& objetivo) {
    // If the picture does not load, the wall pattern fills its square too and the outline stays
    // where it is.
    const auto imagen = engine::UiAssets::LoadPng(TELVARION_ASSETS_DIR "/ra/" + objetivo + ".png");
    auto t = std::make_shared<engine::Texture>();
    t->width = 480;
    t->height = 640;
    t->rgba.resize(480 * 640 * 4);
    // The square covers columns 140 to 339, centred in 480, and rows 100 to 299.
    const int x0 = 140, y0 = 100, lado = 200;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            uint8_t* p = &t->rgba[static_cast<size_t>(y * t->width + x) * 4];
            const bool dentro = x >= x0 && x < x0 + lado && y >= y0 && y < y0 + lado;
            if (dentro && imagen) {
                // Nearest-pixel scaling, multiplying before dividing to keep precision. For a
                // picture 512 wide, x = 240 gives 100 * 512 / 200 = 256, and the last column, x =
                // 339, gives 509, still inside the picture.
                const int u = (x - x0) * imagen->width / lado, v = (y - y0) * imagen->height / lado;
                const uint8_t* q = &imagen->rgba[static_cast<size_t>(v * imagen->width + u) * 4];
                std::copy(q, q + 4, p);
            } else {
                // Squares of 40 pixels alternate between 110 and 130: x = 0, y = 0 gives 110, and
                // x = 40, y = 0 gives 130.
                const uint8_t luz = static_cast<uint8_t>(110 + (x / 40 + y / 40) % 2 * 20);
                p[0] = luz, p[1] = static_cast<uint8_t>(luz - 10), p[2] = static_cast<uint8_t>(luz - 25), p[3] = 255;
            }
        }
    // The far edges are exclusive, so the corners run (140,100), (340,100), (340,300), (140,300),
    // around the square from its top left.
    const float a = x0, b = y0, c = x0 + lado, d = y0 + lado;
    return {t, {{objetivo, {{a, b}, {c, b}, {c, d}, {a, d}}}}, 0};
}

// Unlike a fixture that loads the scene itself, this one leaves Cargar to the tests, so they can
// choose the camera's state first.
class VistaCamara : private PuenteEnEspera,
                    public EscenaDePrueba,
                    public ::testing::WithParamInterface<DeviceProfile> {
protected:
    VistaCamara() {
        // Filming is the default for the tests; one that needs another state replaces it before
        // loading.
        camara->SetState(Camera::State::Filming);
        EscaneoRegistro::OlvidarNarraciones();
        RegistrarEscenasVacias({"Menu Inicio"});
        UsarPerfil(GetParam());
    }
    std::string En(const std::string& ruta) const { return std::string(kVista) + "/" + ruta; }

    engine::DesktopTracker rastreador;
};

TEST_P(VistaCamara, TheFramesShowWithTheTrackedPlaqueOutlinedAndTheCameraClosesWithTheScene) {
    Cargar("RA");
    EXPECT_EQ(camara->Opened(), 1);
    // The frame and the tracking are given separately, and both must be in place before the step
    // that draws them together.
    camara->Show(Cuadro("Mohan"));
    rastreador.Track("Mohan");
    Paso();
    EXPECT_TRUE(Visible(En("Mohan/Contenido/Tarjeta")));
    // The object may stay in the tree; it is the Image component that must be switched off.
    EXPECT_FALSE(Componente<engine::Image>(En("Mohan/Contenido/Imagen")).Enabled())
        << "the reference picture does not cover the plaque filmed";
    EXPECT_TRUE(Visible(En("Visor")));
    EXPECT_TRUE(Captura("ra", "camara-mohan"));

    Atras();
    Paso(2);
    EXPECT_EQ(motor.ActiveSceneName(), "Menu Inicio");
    // Checked only after the menu is active, since leaving the scene is what must close the
    // camera, exactly once.
    EXPECT_EQ(camara->Closed(), 1);
}

TEST_P(VistaCamara, WithoutACameraOrItsPermissionTheViewSaysSo) {
    struct Caso {
        Camera::State estado;
        const char* aviso;
        const char* captura;
    };
    // Each case names the notice expected under the camera view and the capture to compare, so the
    // two states keep separate pictures.
    for (const Caso& c : {Caso{Camera::State::Missing, "SinCamara", "sin-camara"},
                          Caso{Camera::State::Denied, "SinPermiso", "sin-permiso"}}) {
        // Set before Cargar, so the newly loaded scene meets this state from its start and nothing
        // carries over from the previous case.
        camara->SetState(c.estado);
        Cargar("RA");
        EXPECT_TRUE(Visible(En(c.aviso))) << c.aviso;
        EXPECT_FALSE(Visible(En("Visor"))) << c.aviso;
        EXPECT_TRUE(Captura("ra", c.captura));
    }
}

INSTANTIATE_TEST_SUITE_P(Perfiles, VistaCamara, PerfilesDeCaptura(), NombreDePerfil);

} // namespace
