// Drawing with cairo and pango: colours, order, masks, outlines, pictures, redraws, PNGs.
#include <gmock/gmock.h>

#include <cmath>

#include "tests/support/DrawFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiAssets.h"

using namespace engine;

namespace {

// Draws small scenes offscreen and checks the result by reading back single pixels, counting
// pixels of one colour, or reloading a saved PNG. A test makes a canvas with boxes and labels,
// runs a Step so that layout and drawing happen, then samples points derived from the world
// rectangles. Points count from the lower left with y upwards, so adding to y moves up the screen.
// The background is black, which is what a point outside every shape must show. Points stay a few
// pixels away from edges, since smoothed borders mix two colours.
class RendererTest : public DrawFixture {};

// Three kinds of evidence together: corner samples for the box, a sample outside for its limits,
// and a pixel count for the letters, whose exact shapes depend on the font.
TEST_F(RendererTest, AButtonIsDrawnInItsColourWithItsTextInside) {
    LayoutRect& canvas = MakeCanvas("Aviso", 1000);
    Image& background = Box("BotonAceptar", canvas, {600, 130}, kDarkGreen);
    background.GetObject().AddComponent<Button>();
    Words("Texto", background.GetLayoutRect(), "Aceptar", 46, Color::White()).SetFontStyle(FontStyle::Bold);
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-boton")));

    // Read after the Step, so the rectangle is the one that was laid out and drawn.
    const Rect button = background.GetLayoutRect().WorldRect();
    EXPECT_TRUE(Near(renderer.PixelAt(button.min + Vector2{10, 10}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(button.Max() - Vector2{10, 10}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(button.min - Vector2{10, 10}), Color::Black()));
    // The white letters lie inside the button, in a band around its middle.
    const int letters = Count(button, Color::White(), 0.2f);
    // The threshold only shows that a real amount of text was drawn. The equality on the next line
    // carries the position check: a band of 60 pixels around the middle must hold just as many
    // white pixels as the whole button, so none lies above or below it.
    EXPECT_GT(letters, 500);
    EXPECT_EQ(Count({{button.min.x, button.Center().y - 30}, {button.size.x, 60}}, Color::White(), 0.2f), letters);
}

TEST_F(RendererTest, CanvasesDrawInSortingOrderAndTranslucencyBlends) {
    // The canvas with the higher order is created first, so creation order alone would put it
    // underneath and the red sample would fail.
    LayoutRect& top = MakeCanvas("Encima", 10);
    LayoutRect& bottom = MakeCanvas("Debajo", 5);
    Box("rojo", top, {200, 200}, {1, 0, 0, 1});
    Box("blanco", bottom, {1080, 1920}, Color::White());
    Box("azul", bottom, {400, 400}, {0, 0, 1, 1});
    LayoutRect& dialog = MakeCanvas("Aviso", 1000);
    // The empty size is of no matter, because Stretch makes the backdrop cover the whole canvas.
    Image& dark = Box("Fondo", dialog, {}, {0, 0, 0, 0.65f});
    Stretch(dark.GetLayoutRect());
    Step();
    // The boxes share this centre and differ in size, so one horizontal line meets them in turn:
    // red reaches 100 pixels out, blue 200, white the whole width. Offsets of 0, 150 and 300
    // therefore hit red, blue and white.
    const Vector2 centre{540, 960};
    // Black at 0.65 opacity leaves 1 - 0.65 = 0.35 of what lies below. The tolerance of two steps
    // in 255 allows for rounding to bytes.
    EXPECT_TRUE(Near(renderer.PixelAt(centre), {0.35f, 0, 0, 1}, 2.0f / 255));
    EXPECT_TRUE(Near(renderer.PixelAt(centre + Vector2{150, 0}), {0, 0, 0.35f, 1}, 2.0f / 255));
    EXPECT_TRUE(Near(renderer.PixelAt(centre + Vector2{300, 0}), {0.35f, 0.35f, 0.35f, 1}, 2.0f / 255));
}

TEST_F(RendererTest, MasksClipTheirChildren) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& view = Child("vista", canvas);
    view.SetSizeDelta({400, 400});
    view.GetObject().AddComponent<RectMask>();
    // The child is twice as tall as the 400-unit mask: unclipped it would cover y 560 to 1360,
    // clipped it covers 760 to 1160. The samples at 1150, 1170 and 750 fall just inside the top
    // edge, just above it and just below the bottom one.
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
    // The distance points right and down, yet the sample below is taken 2 pixels to the left of
    // the box: the outline has to show on the side opposite to its distance as well.
    outline.SetEffectDistance({4, -4});

    // A 2 x 1 picture, red then blue, in a square: 400 x 200, centred, nothing above or below.
    auto picture = std::make_shared<Texture>(Texture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, {}});
    Image& photo = Box("foto", canvas, {400, 400}, Color::White(), {200, 0});
    photo.SetSprite(picture);
    // Without this the 2 x 1 picture would fill the square and the sample 150 above the centre
    // would not be black.
    photo.SetPreserveAspect(true);
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-contorno-imagen")));

    const Rect box = bordered.GetLayoutRect().WorldRect();
    EXPECT_TRUE(Near(renderer.PixelAt({box.min.x - 2, box.Center().y}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt(box.Center()), Color::White()));
    // The picture is 200 tall, so it ends 100 above the centre: an offset of 90 is still blue and
    // one of 150 is already background. At 150 to either side, the samples stay clear of the
    // middle, where red and blue meet.
    const Vector2 c = photo.GetLayoutRect().WorldRect().Center();
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{-150, 0}), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{150, 90}), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{0, 150}), Color::Black()));
    // The colour tints the picture.
    photo.SetColor({0.5f, 0.5f, 0.5f, 1});
    // No Step comes between the colour change and this read, so PixelAt itself must answer with
    // the new colour. Tinting multiplies the channels: red 1 x 0.5 gives 0.5.
    EXPECT_TRUE(Near(renderer.PixelAt(c + Vector2{-150, 0}), {0.5f, 0, 0, 1}, 0.02f));
}

// A long fade and a long colour change of one picture draw right and keep memory flat: the
// fade uses the one copy of the picture, the colours at most the bounded set of tinted ones.
TEST_F(RendererTest, FadesAndColourChangesOfAPictureKeepItsCopiesBounded) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    // Four pixels of four bytes, all opaque white; the next line takes green and blue out and
    // leaves alpha at 255.
    auto picture = std::make_shared<Texture>(Texture{2, 2, std::vector<uint8_t>(16, 255), {}});
    for (size_t i = 0; i < picture->rgba.size(); i += 4) picture->rgba[i + 1] = picture->rgba[i + 2] = 0;  // red
    Image& photo = Box("foto", canvas, {400, 400}, Color::White());
    photo.SetSprite(picture);
    // One reading serves the whole test, since only the colour changes and never the place.
    const Vector2 c = photo.GetLayoutRect().WorldRect().Center();
    // Dividing by 199 makes the 200 steps run from exactly 0 to exactly 1, so both fully
    // transparent and fully opaque are drawn.
    for (int i = 0; i < 200; ++i) {
        photo.SetColor({1, 1, 1, static_cast<float>(i) / 199});
        Step();
    }
    // Only alpha varied up to here, so a copy for each shade of the fade would show as a larger
    // number.
    EXPECT_EQ(renderer.CachedPictureCopies(), 1u);
    // Red at half opacity over black reads as 0.5.
    photo.SetColor({1, 1, 1, 0.5f});
    Step();
    EXPECT_TRUE(Near(renderer.PixelAt(c), {0.5f, 0, 0, 1}, 0.02f));
    // Now the red factor takes 200 different values at a fixed alpha. One stored copy for each
    // tint would leave about 200 of them.
    for (int i = 0; i < 200; ++i) {
        photo.SetColor({static_cast<float>(i) / 199, 1, 1, 0.5f});
        Step();
    }
    EXPECT_LE(renderer.CachedPictureCopies(), 17u);  // the plain copy and at most sixteen tinted ones
    // The last step has a factor of 199/199 = 1, so the result is again red at half opacity. It
    // also shows that the right tint is drawn after earlier ones had to make room.
    EXPECT_TRUE(Near(renderer.PixelAt(c), {0.5f, 0, 0, 1}, 0.02f));
}

// A 30 x 30 picture with a 10-pixel frame: red corners, green edges, a blue centre.
std::shared_ptr<Texture> FramePicture() {
    // Each call returns a new texture, so a test may change the border of its own without touching
    // another's.
    auto picture = std::make_shared<Texture>();
    picture->width = picture->height = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Counts on how many axes the pixel lies in the frame. Pixel (5, 5) gives 2 and is a
            // red corner, (15, 5) gives 1 and is a green edge, (15, 15) gives 0 and is the blue
            // centre.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            const uint8_t pixel[4] = {uint8_t(edges == 2 ? 255 : 0), uint8_t(edges == 1 ? 255 : 0),
                                      uint8_t(edges == 0 ? 255 : 0), 255};
            // Appends row by row, four bytes a pixel, to end with 30 x 30 x 4 = 3600 bytes. The
            // pattern is symmetrical, so it looks the same whichever row counts as the top.
            picture->rgba.insert(picture->rgba.end(), pixel, pixel + 4);
        }
    picture->border = {10, 10, 10, 10};
    return picture;
}

// The three colours tell which part of the picture landed at a point. A frame that stretched with
// the image would push red or green far beyond the expected width.
TEST_F(RendererTest, SlicedImagesKeepTheirFrameAndStretchTheCentre) {
    constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
    struct Case {
        const char* name;
        DeviceProfile screen;
        Vector2 size;
        // The frame's width on screen, in pixels, across and up.
        float across, up;
    };
    // The width matches the reference, so only the height adds scale: the square root of 1.25 is
    // about 1.118, and a border of 10 units becomes about 11.2 pixels.
    const float notch = std::sqrt(2400.0f / 1920.0f);  // the canvas scale there: half by width, half by height
    // In the last case two borders of 10 do not fit in a width of 12. They shrink in proportion to
    // 6 each, while the height of 200 has room and keeps its 10.
    for (const Case& c : {Case{"a una unidad por pixel", DeviceProfile::Plain1080x1920(), {400, 200}, 10, 10},
                          Case{"con el lienzo escalado", DeviceProfile::Notch1080x2400(), {400, 200}, 10 * notch, 10 * notch},
                          Case{"mas estrecha que sus dos bordes", DeviceProfile::Plain1080x1920(), {12, 200}, 6, 10}}) {
        SCOPED_TRACE(c.name);
        // Chosen before the canvas is made, so that the canvas is laid out for this case's screen
        // from the start.
        Screen::Use(c.screen);
        LayoutRect& canvas = MakeCanvas("Lienzo", 0);
        Image& frame = Box("marco", canvas, c.size, Color::White());
        frame.SetSprite(FramePicture());
        frame.SetType(Image::Type::Sliced);
        Step();
        const Rect r = frame.GetLayoutRect().WorldRect();
        // Takes offsets in pixels from the lower left corner of the image; r must outlive the
        // lambda, which holds it by reference.
        auto at = [&](float x, float y) { return renderer.PixelAt(r.min + Vector2{x, y}); };
        const float midX = r.size.x / 2, midY = r.size.y / 2;
        EXPECT_TRUE(Near(at(c.across / 2, c.up / 2), kRed, 0.02f));
        EXPECT_TRUE(Near(at(r.size.x - c.across / 2, r.size.y - c.up / 2), kRed, 0.02f));
        EXPECT_TRUE(Near(at(c.across / 2, midY), kGreen, 0.02f));
        // Just inside and just outside the frame's inner edge.
        EXPECT_TRUE(Near(at(c.across - 1.5f, c.up - 1.5f), kRed, 0.02f));
        // The width is in layout units here, compared with two borders of 10. At 20 or less
        // nothing remains between the left and right parts, so there is no blue centre or green
        // top edge to sample.
        if (c.size.x > 20) {
            EXPECT_TRUE(Near(at(midX, r.size.y - c.up / 2), kGreen, 0.02f));
            EXPECT_TRUE(Near(at(c.across + 1.5f, midY), kBlue, 0.02f));
            EXPECT_TRUE(Near(at(midX, midY), kBlue, 0.02f));
        }
        // The cases share one engine, so the canvas goes before the next one is made; otherwise
        // two frames would be drawn in the same place.
        Object::Destroy(canvas.GetObject());
        Step();
    }
}

// On a scaled canvas the parts' edges fall between pixels; they must still meet without a
// lighter seam where two of them share a pixel.
TEST_F(RendererTest, SlicedPartsMeetWithoutSeamsAtAFractionalScale) {
    Screen::Use(DeviceProfile::Notch720x1600());
    auto solid = std::make_shared<Texture>();
    solid->width = solid->height = 30;
    // Opaque white in every pixel makes all nine parts come out in the box's own colour, so any
    // difference along the sampled lines comes from how the parts meet.
    solid->rgba.assign(30 * 30 * 4, 255);
    solid->border = {10, 10, 10, 10};
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    // Size and position are deliberately not whole numbers, which keeps the inner edges off the
    // pixel grid.
    Image& box = Box("caja", canvas, {401.3f, 203.7f}, {0, 0.3f, 0, 1}, {0.37f, 0.21f});
    box.SetSprite(solid);
    box.SetType(Image::Type::Sliced);
    Step();
    const Rect r = box.GetLayoutRect().WorldRect();
    // Walks every pixel centre of the middle row, crossing both vertical joins. The start and end
    // leave out the outermost pixels, where the box itself only partly covers them. An ASSERT
    // stops at the first bad pixel instead of reporting hundreds.
    for (float x = std::ceil(r.min.x) + 1; x < r.Max().x - 1; x += 1)
        ASSERT_TRUE(Near(renderer.PixelAt({x + 0.5f, r.Center().y}), {0, 0.3f, 0, 1}, 0.02f)) << "x " << x;
    // The same walk up the middle column, across the two horizontal joins.
    for (float y = std::ceil(r.min.y) + 1; y < r.Max().y - 1; y += 1)
        ASSERT_TRUE(Near(renderer.PixelAt({r.Center().x, y + 0.5f}), {0, 0.3f, 0, 1}, 0.02f)) << "y " << y;
}

TEST_F(RendererTest, ASimpleImageOrOneWithoutBorderStretchesTheWholePicture) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    Image& plain = Box("simple", canvas, {300, 300}, Color::White(), {-200, 0});
    plain.SetSprite(FramePicture());
    auto borderless = FramePicture();
    // Takes away the border alone and keeps the pixels, so a Sliced image with nothing to slice
    // must draw like a Simple one.
    borderless->border = {};
    Image& sliced = Box("sin-borde", canvas, {300, 300}, Color::White(), {200, 0});
    sliced.SetSprite(borderless);
    sliced.SetType(Image::Type::Sliced);
    Step();
    for (Image* image : {&plain, &sliced}) {
        const Rect r = image->GetLayoutRect().WorldRect();
        // A third of the picture is its frame, so the red corner is 100 pixels wide.
        EXPECT_TRUE(Near(renderer.PixelAt(r.min + Vector2{80, 80}), {1, 0, 0, 1}, 0.02f));
        // The corner sample above is the telling one: with a frame kept at 10 units, a point 80
        // pixels in would already be blue. The centre is blue either way.
        EXPECT_TRUE(Near(renderer.PixelAt(r.Center()), {0, 0, 1, 1}, 0.02f));
    }
}

TEST_F(RendererTest, TheProjectsFramePicturesGiveRoundCornersAtAnySize) {
    auto picture = UiAssets::LoadPng(TELVARION_ASSETS_DIR "/ui/redondeado-24.png");
    // A missing or unreadable picture ends the test here, before the pointer is used.
    ASSERT_NE(picture, nullptr);
    // The border equals the corner radius, so each rounded corner lies wholly in a part that is
    // not stretched.
    picture->border = {24, 24, 24, 24};
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    Image& button = Box("boton", canvas, {960, 130}, kDarkGreen);
    button.SetSprite(picture);
    button.SetType(Image::Type::Sliced);
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-marco-redondeado")));
    const Rect r = button.GetLayoutRect().WorldRect();
    // Outside the quarter circle of radius 24 in the corner, inside it, and along the edges.
    EXPECT_TRUE(Near(renderer.PixelAt(r.min + Vector2{3, 3}), Color::Black()));
    EXPECT_TRUE(Near(renderer.PixelAt(r.Max() - Vector2{3, 3}), Color::Black()));
    // The arc's centre is 24 in from both sides. A point at (12, 12) is 12 x 1.41 = 17 away from
    // it, within the radius; one at (3, 3) is 21 x 1.41 = 29.7 away, outside it.
    EXPECT_TRUE(Near(renderer.PixelAt(r.min + Vector2{12, 12}), kDarkGreen, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt({r.min.x + 1, r.Center().y}), kDarkGreen, 0.02f));
    EXPECT_TRUE(Near(renderer.PixelAt({r.Center().x, r.Max().y - 1}), kDarkGreen, 0.02f));
}

TEST_F(RendererTest, OnlyFramesWithChangesAreDrawn) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    Image& box = Box("caja", canvas, {300, 300}, {1, 0, 0, 1});
    Words("texto", box.GetLayoutRect(), "Hola", 40, Color::White());
    Step();
    Step();
    // Two Steps have run and only the first had anything new, hence one drawn frame. Later counts
    // are relative to this one.
    const uint64_t drawn = renderer.DrawnFrames();
    EXPECT_EQ(drawn, 1u);
    Step();
    box.SetColor({1, 0, 0, 1});  // the same colour again is no change
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn);
    box.SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 1);
    // Hiding is a change like any other and costs one frame. The label is a child of the box and
    // disappears with it, so the centre turns black.
    box.GetObject().SetActive(false);
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 2);
    EXPECT_TRUE(Near(renderer.PixelAt({540, 960}), Color::Black()));
    box.GetObject().SetActive(true);
    Step();
    // A second Step without changes, to show that reactivating costs one frame and not one for
    // each Step.
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 3);
    // The box spans 390 to 690 across and 810 to 1110 up, so this point is near its lower left
    // corner, away from the letters. Green shows that the colour outlived the time it was hidden.
    EXPECT_TRUE(Near(renderer.PixelAt({400, 820}), {0, 1, 0, 1}));
}

TEST_F(RendererTest, ScreenshotsAreTheDevicePixelSize) {
    Screen::Use(DeviceProfile::Notch1080x2400());
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    // With the anchors at both sides, a width of 0 means exactly as wide as the canvas; the pivot
    // at the top edge makes the 150 units hang down from it.
    Image& bar = Box("barra", canvas, {0, 150}, kDarkGreen);
    LayoutRect& rt = bar.GetLayoutRect();
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 1});
    Step();
    const std::string path = OutputPath("ui-muesca-1080x2400");
    ASSERT_TRUE(renderer.SavePng(path));
    const auto png = UiAssets::LoadPng(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width, 1080);
    EXPECT_EQ(png->height, 2400);
    // The bar covers the top 150 units: 150 times the canvas scale in pixels.
    const float scale = canvas.GetObject().GetComponent<Canvas>()->ScaleFactor();
    // At a scale of about 1.118 the bar is 167.7 pixels tall and ends near y 2232. Three pixels to
    // either side of that must be green and black.
    EXPECT_TRUE(Near(renderer.PixelAt({540, 2400 - 150 * scale + 3}), kDarkGreen));
    EXPECT_TRUE(Near(renderer.PixelAt({540, 2400 - 150 * scale - 3}), Color::Black()));

    // Set up just before the save that has to fail, so the message found comes from it. The folder
    // does not exist: SavePng must return false and name the path in an error.
    LogCapture log;
    EXPECT_FALSE(renderer.SavePng("/no/existe/captura.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/no/existe/captura.png"));
}

} // namespace
