// The camera view: the latest frame covering the view, the tracked outlines over it, and what
// it shows when there is no camera to film with.
#include <memory>

#include "tests/support/DrawFixture.h"
#include "engine/ar/CameraStandIn.h"
#include "engine/ar/CameraView.h"
#include "engine/ar/ScriptedCamera.h"

using namespace engine;

namespace {

// Given to the view as its own colour, so a pixel of this colour means that no camera picture is
// drawn there.
constexpr Color kFondo{0.15f, 0.19f, 0.17f, 1};
constexpr Color kAcento{200 / 255.0f, 162 / 255.0f, 74 / 255.0f, 1};
constexpr Color kRojo{1, 0, 0, 1};
constexpr Color kAzul{0, 0, 1, 1};

// A picture `ancho` x `alto`, red on its left half and blue on its right.
std::shared_ptr<const Texture> Mitades(int ancho, int alto) {
    auto t = std::make_shared<Texture>();
    t->width = ancho;
    t->height = alto;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            // With a width of 960, columns 0 to 479 are red and 480 to 959 blue, so a pixel's
            // colour tells which side of the picture reached it.
            const bool izquierda = x < ancho / 2;
            t->rgba.insert(t->rgba.end(), {uint8_t(izquierda ? 255 : 0), 0, uint8_t(izquierda ? 0 : 255), 255});
        }
    return t;
}

// Puts a scripted camera in the place of the installed one for the length of a test. Tests call
// Montar themselves, so they can give the camera a frame before the view exists.
class CameraViewTest : public DrawFixture {
protected:
    CameraViewTest() {
        auto propia = std::make_unique<ScriptedCamera>(Camera::State::Filming);
        // Taken before the move, because Install receives the ownership and the tests still need
        // to steer the camera.
        camara = propia.get();
        anterior = Camera::Install(std::move(propia));
    }
    // The view goes first, while the scripted camera is still installed, because a view closes its
    // camera when it is destroyed. Destroy is only carried out by FlushDestroys, so the previous
    // camera must not come back before that call. A test that destroyed the view itself leaves
    // vista null.
    ~CameraViewTest() override {
        if (vista) Object::Destroy(vista->GetObject());
        engine.FlushDestroys();
        Camera::Install(std::move(anterior));
    }

    // A full-screen view with its three objects, started.
    void Montar() {
        LayoutRect& lienzo = MakeCanvas("Lienzo", 0);
        LayoutRect& rt = Child("VistaCamara", lienzo);
        Stretch(rt);
        vista = &rt.GetObject().AddComponent<CameraView>();
        vista->SetColor(kFondo);
        vista->SetOutlineColor(kAcento);
        vista->SetOutlineWidth(8);
        // Pairs a child's name with the setter that receives it. The first pair is spelled out so
        // that the type of the list can be deduced, which works because the three setters share
        // one signature.
        for (auto [nombre, campo] : {std::pair{"Visor", &CameraView::SetViewfinder}, {"SinCamara", &CameraView::SetNoCamera},
                                     {"SinPermiso", &CameraView::SetNoPermission}}) {
            // Made as a child of the view, which is where Activo looks the name up.
            Object& o = Child(nombre, rt).GetObject();
            (vista->*campo)(Ref<Object>(&o));
        }
        Step();
    }
    bool Activo(const char* nombre) const { return vista->GetObject().FindPath(nombre)->ActiveSelf(); }

    ScriptedCamera* camara = nullptr;
    std::unique_ptr<Camera> anterior;
    CameraView* vista = nullptr;
};

// Checks the arithmetic alone, with no scene or camera.
TEST(CameraViewCover, ThePictureFillsTheViewAndOnlyTheOverflowingAxisIsCut) {
    struct Caso {
        Vector2 imagen, vista;
        Rect parte;
    };
    // The expected part follows from the larger of the two scales. For 640 x 480 on 1080 x 1920
    // these are 1.69 and 4: at 4 the view holds 1080 / 4 = 270 columns and all 480 rows, and the
    // cut is shared equally, (640 - 270) / 2 = 185 on the left. In the wide case 2.25 wins over
    // 1.125, so 720 / 2.25 = 320 rows remain, starting at 160.
    const Caso casos[] = {
        {{640, 480}, {1080, 1920}, {{185, 0}, {270, 480}}},   // a landscape camera on a portrait phone
        {{480, 640}, {1080, 1920}, {{60, 0}, {360, 640}}},    // a portrait one: a little of each side
        {{480, 640}, {1080, 720}, {{0, 160}, {480, 320}}},    // a wide view: top and bottom cut
        {{400, 400}, {200, 200}, {{0, 0}, {400, 400}}},       // same proportions: all of it
    };
    for (const Caso& c : casos) {
        const Rect r = CameraView::CoverSource(c.imagen, c.vista);
        EXPECT_NEAR(r.min.x, c.parte.min.x, 0.01) << c.imagen.x << "x" << c.imagen.y;
        EXPECT_NEAR(r.min.y, c.parte.min.y, 0.01) << c.imagen.x << "x" << c.imagen.y;
        EXPECT_NEAR(r.size.x, c.parte.size.x, 0.01) << c.imagen.x << "x" << c.imagen.y;
        EXPECT_NEAR(r.size.y, c.parte.size.y, 0.01) << c.imagen.x << "x" << c.imagen.y;
    }
}

TEST_F(CameraViewTest, TheLatestFrameCoversTheViewWithEachOutlineInTheAccentColour) {
    Montar();
    EXPECT_EQ(camara->Opened(), 1);
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960}), kFondo)) << "the backdrop until the first frame";

    // 960 x 960 onto 1080 x 1920: scale 2, the middle 540 columns shown, 210 to 750.
    camara->Show({Mitades(960, 960), {{"Mohan", {{300, 200}, {660, 200}, {660, 700}, {300, 700}}}}, 0});
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ar-vista-camara")));
    // View x 270 is picture column 210 + 270 / 2 = 345, in the red half, and x 810 is column 615,
    // in the blue one. Both lie inside the outline and well away from its lines.
    EXPECT_TRUE(Near(renderer.PixelAt({270, 960}), kRojo, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt({810, 960}), kAzul, 0.02f));
    // Picture (300, 450), on the outline's left side: x (300 - 210) * 2, y 1920 - 450 * 2.
    EXPECT_TRUE(Near(renderer.PixelAt({180, 1020}), kAcento, 0.02f));
    // The right side, picture x 660: (660 - 210) * 2 = 900.
    EXPECT_TRUE(Near(renderer.PixelAt({900, 1020}), kAcento, 0.02f));
    // The side at picture y 200. Outline points count y upwards and PixelAt counts it from the
    // top, hence the subtraction.
    EXPECT_TRUE(Near(renderer.PixelAt({540, 1920 - 400}), kAcento, 0.02f));
    // The line is centred on x 180 and reaches 4 units to each side, so x 200 must show the
    // picture again.
    EXPECT_TRUE(Near(renderer.PixelAt({200, 1020}), kRojo, 0.02f)) << "the line is 8 units wide, not more";

    // A newer frame without a target: the outline goes with it.
    const uint64_t dibujados = renderer.DrawnFrames();
    camara->Show({Mitades(960, 960), {}, 0});
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), dibujados + 1);
    EXPECT_TRUE(Near(renderer.PixelAt({180, 1020}), kRojo, 0.02f));
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), dibujados + 1) << "the same frame is not drawn twice";
}

TEST_F(CameraViewTest, EachStateShowsItsObjectAndOnlyAFilmingCameraShowsItsFrames) {
    // Shown before the view exists: the first case below proves that a frame already waiting is
    // still picked up.
    camara->Show({Mitades(8, 8), {}, 0});
    Montar();
    struct Caso {
        Camera::State estado;
        bool visor, sinCamara, sinPermiso, imagen;
    };
    const Caso casos[] = {
        {Camera::State::Filming, true, false, false, true},
        {Camera::State::Missing, false, true, false, false},
        {Camera::State::Denied, false, false, true, false},
        {Camera::State::Simulated, true, false, false, false},
    };
    for (const Caso& c : casos) {
        // The camera changes state under a running view and no new frame is shown, so the cases
        // also cover moving from one state to the next.
        camara->SetState(c.estado);
        Step();
        // A scoped enum can't be streamed into the message as it is.
        const int estado = static_cast<int>(c.estado);
        EXPECT_EQ(Activo("Visor"), c.visor) << estado;
        EXPECT_EQ(Activo("SinCamara"), c.sinCamara) << estado;
        EXPECT_EQ(Activo("SinPermiso"), c.sinPermiso) << estado;
        // Checked together with the backdrop below, so a pixel of some third colour fails
        // whichever result the case expects.
        EXPECT_EQ(Near(renderer.PixelAt({270, 960}), kRojo, 0.02f), c.imagen) << estado;
        EXPECT_EQ(Near(renderer.PixelAt({270, 960}), kFondo), !c.imagen) << estado;
    }
    Object::Destroy(vista->GetObject());
    // Keeps the fixture's destructor from destroying the view a second time.
    vista = nullptr;
    engine.FlushDestroys();
    EXPECT_EQ(camara->Closed(), 1);
}

TEST_F(CameraViewTest, AStandInPictureHidesWhileTheCameraFilms) {
    Montar();
    Image& copia = Box("Copia", vista->GetLayoutRect(), {200, 200}, Color::White());
    copia.GetObject().AddComponent<CameraStandIn>();
    Step();
    // The image component is switched off; its object is not asked about.
    EXPECT_FALSE(copia.Enabled());
    camara->SetState(Camera::State::Simulated);
    Step();
    EXPECT_TRUE(copia.Enabled());
}

} // namespace
