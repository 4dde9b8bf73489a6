// Drawing with cairo and pango: colours, order, masks, outlines, pictures, redraws, PNGs.
#include <gmock/gmock.h>

#include "DrawFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiAssets.h"

using namespace engine;

namespace {

class RendererTest : public DrawFixture {};

TEST_F(RendererTest, AButtonIsDrawnInItsColourWithItsTextInside) {
    LayoutRect& canvas = MakeCanvas("Aviso", 1000);
    Image& background = Box("BotonAceptar", canvas, {600, 130}, kDarkGreen);
    background.GetObject().AddComponent<Button>();
    Words("Texto", background.GetLayoutRect(), "Aceptar", 46, Color::White()).SetFontStyle(FontStyle::Bold);
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-boton")));

    const Rect button = background.GetLayoutRect().WorldRect();
    // Ten pixels in from two opposite corners is button without text; ten pixels out is the bare
    // background.
    EXPECT_TRUE(Near(renderer.PixelAt(button.min + Vector2{10, 10}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(button.Max() - Vector2{10, 10}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(button.min - Vector2{10, 10}), Color::Black()));
    // The white letters lie inside the button, in a band around its middle.
    const int letters = Count(button, Color::White(), 0.2f);
    // Demands a real amount of near-white, so that the equality below cannot pass with 0 on both
    // sides.
    EXPECT_GT(letters, 500);
    // The button is 130 high and the band 60, centred. Equal counts mean that no letter pixel lies
    // in the 35 rows above or below the band.
    EXPECT_EQ(Count({{button.min.x, button.Center().y - 30}, {button.size.x, 60}}, Color::White(), 0.2f), letters);
}

TEST_F(RendererTest, CanvasesDrawInSortingOrderAndTranslucencyBlends) {
    // The upper canvas is made first, so creation order alone would give the wrong picture; the
    // sorting order has to decide.
    LayoutRect& top = MakeCanvas("Encima", 10);
    LayoutRect& bottom = MakeCanvas("Debajo", 5);
    Box("rojo", top, {200, 200}, {1, 0, 0, 1});
    Box("blanco", bottom, {1080, 1920}, Color::White());
    Box("azul", bottom, {400, 400}, {0, 0, 1, 1});
    LayoutRect& dialog = MakeCanvas("Aviso", 1000);
    Image& dark = Box("Fondo", dialog, {}, {0, 0, 0, 0.65f});
    Stretch(dark.GetLayoutRect());
    Step();
    const Vector2 centre{540, 960};
    // Black at 0.65 leaves 1 - 0.65 = 0.35 of what is below. The centre is in the red box, which
    // reaches 100 from it; 150 to the right is past red but within blue's 200; 300 to the right
    // only white is left.
    EXPECT_TRUE(Near(renderer.PixelAt(centre), {0.35f, 0, 0, 1}, 2.0f / 255));
    EXPECT_TRUE(Near(renderer.PixelAt(centre + Vector2{150, 0}), {0, 0, 0.35f, 1}, 2.0f / 255));
    EXPECT_TRUE(Near(renderer.PixelAt(centre + Vector2{300, 0}), {0.35f, 0.35f, 0.35f, 1}, 2.0f / 255));
}

TEST_F(RendererTest, MasksClipTheirChildren) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& view = Child("vista", canvas);
    view.SetSizeDelta({400, 400});
    view.GetObject().AddComponent<RectMask>();
    // The child reaches 400 above and below the centre, the mask only 200. The samples at 190 and
    // 210 lie ten pixels either side of the mask's edge.
    Box("fila", view, {400, 800}, {1, 0, 0, 1});
    Step();
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960 + 190}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960 + 210}), Color::Black()));
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960 - 210}), Color::Black()));
}

TEST_F(RendererTest, OutlinesAndPicturesThatKeepTheirProportions) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    Image& bordered = Box("borde", canvas, {200, 100}, Color::White(), {-300, 0});
    auto& outline = bordered.GetObject().AddComponent<Outline>();
    outline.SetEffectColor(kDarkGreen);
    // The distance is 4 to the right and down, yet the sample below is 2 to the left of the box:
    // the outline must show on the opposite side too.
    outline.SetEffectDistance({4, -4});

    // A 2 x 1 picture, red then blue, in a square: 400 x 200, centred, nothing above or below.
    auto picture = std::make_shared<Texture>(Texture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    Image& photo = Box("foto", canvas, {400, 400}, Color::White(), {200, 0});
    photo.SetSprite(picture);
    photo.SetPreserveAspect(true);
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-contorno-imagen")));

    const Rect box = bordered.GetLayoutRect().WorldRect();
    EXPECT_TRUE(Near(renderer.PixelAt({box.min.x - 2, box.Center().y}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(box.Center()), Color::White()));
    const Vector2 c = photo.GetLayoutRect().WorldRect().Center();
    // The picture spans 200 either side of the centre and 100 above and below. {150, 90} is just
    // within it, while {0, 150} is inside the square but above the picture.
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{-150, 0}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{150, 90}), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{0, 150}), Color::Black()));
    // The colour tints the picture.
    photo.SetColor({0.5f, 0.5f, 0.5f, 1});
    // The tint multiplies: full red times 0.5 gives 0.5. No Step follows the change, so PixelAt is
    // expected to show it without a new frame.
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{-150, 0}), {0.5f, 0, 0, 1}, 0.02f));
}

TEST_F(RendererTest, OnlyFramesWithChangesAreDrawn) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    Image& box = Box("caja", canvas, {300, 300}, {1, 0, 0, 1});
    Words("texto", box.GetLayoutRect(), "Hola", 40, Color::White());
    Step();
    // The second frame changes nothing, so two steps count as one drawing.
    Step();
    const uint64_t drawn = renderer.DrawnFrames();
    EXPECT_EQ(drawn, 1u);
    Step();
    box.SetColor({1, 0, 0, 1});  // the same colour again is no change
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn);
    box.SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 1);
    // Hiding the box is one change even though its label goes with it.
    box.GetObject().SetActive(false);
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 2);
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960}), Color::Black()));
    box.GetObject().SetActive(true);
    Step();
    // Again two steps and one drawing: the total goes from 2 to 3 above the baseline only for the
    // frame that shows the box again.
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 3);
    // The box covers 390 to 690 across and 810 to 1110 up, so this point is ten pixels inside its
    // lower left corner, away from the text.
    EXPECT_TRUE(Near(renderer.PixelAt({400, 820}), {0, 1, 0, 1}));
}

TEST_F(RendererTest, ScreenshotsAreTheDevicePixelSize) {
    // Replaces the fixture's screen before the canvas exists and before the first frame, so
    // nothing has been laid out for the old size.
    Screen::Use(DeviceProfile::Notch1080x2400());
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    // Width 0 is added to the anchors' span, which the lines below stretch from edge to edge; the
    // pivot at the top makes the 150 units hang down from the screen's upper edge.
    Image& bar = Box("barra", canvas, {0, 150}, kDarkGreen);
    LayoutRect& rt = bar.GetLayoutRect();
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 1});
    Step();
    const std::string path = OutputPath("ui-muesca-1080x2400");
    ASSERT_TRUE(renderer.SavePng(path));
    // Loading the file back checks the size that was written, not the size the renderer believes
    // it has.
    const auto png = UiAssets::LoadPng(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 1080);
    EXPECT_EQ(png->height, 2400);
    // The bar covers the top 150 units: 150 times the canvas scale in pixels.
    const float scale = canvas.GetObject().GetComponent<Canvas>()->ScaleFactor();
    // With y pointing up, the top edge is 2400. The two samples lie 3 pixels either side of the
    // bar's lower edge.
    EXPECT_TRUE(Near(renderer.PixelAt({540, 2400 - 150 * scale + 3}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt({540, 2400 - 150 * scale - 3}), Color::Black()));

    // Capture starts before the failing save. The failure must return false and also log an error
    // that names the path.
    LogCapture log;
    EXPECT_FALSE(renderer.SavePng("/no/existe/captura.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/no/existe/captura.png"));
}

} // namespace
