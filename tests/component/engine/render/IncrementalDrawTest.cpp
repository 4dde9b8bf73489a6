// Drawing only what changed gives the full drawing's pixels: a screen with a list over a
// picture, a header and a translucent bar over the list and a dialog above it all goes through
// scrolls, typing, changes, removals and a resize; after each frame the pixels equal, byte for
// byte, those of a renderer that paints the same state whole.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DrawFixture.h"
#include "tests/support/PixelDifference.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"

using namespace engine;

namespace {

// Gives neighbouring pixels different colours, so a picture drawn slightly out of place shows up
// in the comparison. The sums wrap at 256: with seed 10, pixel 0 is (10, 30, 200) and pixel 1 is
// (80, 70, 170), all opaque.
std::shared_ptr<const Texture> Picture(int width, int height, uint8_t seed) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    for (int i = 0; i < width * height; ++i)
        for (uint8_t c : {static_cast<uint8_t>(seed + i * 70), static_cast<uint8_t>(seed * 3 + i * 40),
                          static_cast<uint8_t>(200 - i * 30), uint8_t{255}})
            texture->rgba.push_back(c);
    return texture;
}

class IncrementalDrawTest : public DrawFixture {
protected:
    IncrementalDrawTest() {
        LayoutRect& screen = MakeCanvas("Pantalla", 0);
        Image& backdrop = Box("Fondo", screen, {}, Color::White());
        Stretch(backdrop.GetLayoutRect());
        backdrop.SetSprite(Picture(2, 2, 10));
        list = MakeScrollList(screen, 60, [&](LayoutRect& content, int i) { MakeRow(content, i); });
        // The content's parent is the visible window of the list, which is resized here after the
        // rows are made.
        LayoutRect& view = *list.content->Parent();
        view.SetSizeDelta({900, 1300});
        view.GetObject().GetComponent<Image>()->SetColor({0.98f, 0.97f, 0.9f, 1});
        // One wheel step moves the list 40 units, the distance the damage test expects.
        list.scroll->SetScrollSensitivity(40);
        // Drawn over the list without moving with it: a header straddling its top edge, a bar
        // and a translucent strip.
        Image& header = Box("Cabecera", screen, {1080, 200}, {0.1f, 0.3f, 0.2f, 1}, {0, 700});
        Words("Titulo", header.GetLayoutRect(), "Visitantes del parque", 60, Color::White());
        bar = &Box("Barra", screen, {16, 300}, {0.2f, 0.2f, 0.2f, 1}, {440, 200});
        strip = &Box("Franja", screen, {1080, 90}, {0, 0, 0.4f, 0.35f}, {0, -500});
        LayoutRect& dialogs = MakeCanvas("Dialogos", 10);
        Image& dim = Box("Oscuro", dialogs, {}, {0, 0, 0, 0.6f});
        Stretch(dim.GetLayoutRect());
        Image& box = Box("Caja", dim.GetLayoutRect(), {700, 400}, Color::White());
        Words("Pregunta", box.GetLayoutRect(), "¿Eliminar el personaje?", 44, {0.1f, 0.1f, 0.1f, 1});
        // The whole canvas is switched, so the dimming and the box appear and go together.
        panel = &dialogs.GetObject();
        panel->SetActive(false);
    }

    // Varies the rows by index so that scrolling meets different cases: rows 3, 10, 17 and so on
    // are 160 high instead of 110, one in five has an outlined photo, and one in three has a
    // translucent name.
    void MakeRow(LayoutRect& content, int i) {
        Image& row = Box("Fila" + std::to_string(i), content, {0, 0}, i % 2 ? Color{0.93f, 0.95f, 0.93f, 1} : Color::White());
        row.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(i % 7 == 3 ? 160 : 110);
        Image& photo = Box("Foto", row.GetLayoutRect(), {80, 80}, Color::White(), {-380, 0});
        // The seed wraps from row 52 on, where 260 becomes 4.
        photo.SetSprite(Picture(3, 3, static_cast<uint8_t>(i * 5)));
        if (i % 5 == 0) {
            auto& outline = photo.GetObject().AddComponent<Outline>();
            // The outline reaches 3 units beyond the photo's rectangle, so repainting that
            // rectangle alone would leave traces of it.
            outline.SetEffectColor(kDarkGreen);
            outline.SetEffectDistance({3, -3});
        }
        Label& name = Words("Nombre", row.GetLayoutRect(), "Visitante número " + std::to_string(i) + " — Águeda",
                            40, {0.1f, 0.1f, 0.1f, i % 3 ? 1 : 0.7f});
        name.SetAlignment(Alignment::MiddleLeft);
        name.GetLayoutRect().Stretch({140, 0});
        // Filled together with rows, so one index means the same row in both.
        names.push_back(&name);
        rows.push_back(&row.GetObject());
    }

    // The point is the middle of a 1080 x 1920 screen and still lies within 720 x 1600. The step
    // takes effect in the next frame, so a Step must follow.
    void Wheel(float steps) { ui.Input().Wheel({540, 960}, {0, steps}); }

    // Runs a frame, then paints the same state whole and compares.
    void ExpectSameAsWhole(const std::string& step) {
        // Nothing changes between this frame and DrawNow, so both renderers paint the same state.
        Step();
        whole.DrawNow();
        // The byte comparison needs rows of equal length, also after the screen has changed size.
        ASSERT_EQ(renderer.Stride(), whole.Stride());
        const PixelDifference difference = PixelDifference::Between(renderer, whole);
        if (difference.count == 0) return;
        ADD_FAILURE() << step << ": " << difference.Describe();
        // Both drawings are saved only when they differ. The failure doesn't stop the test, so the
        // remaining steps still run and report.
        renderer.SavePng(OutputPath("incremental-" + step));
        whole.SavePng(OutputPath("incremental-" + step + "-entero"));
    }

    ScrollList list;
    std::vector<Label*> names;
    // Not updated when a row is destroyed: after "destruir-fila" the pointer at 11 must not be
    // used.
    std::vector<Object*> rows;
    Image* bar = nullptr;
    Image* strip = nullptr;
    Object* panel = nullptr;
    Renderer whole;
};

TEST_F(IncrementalDrawTest, EveryFrameEqualsTheWholeDrawingOfItsState) {
    // Hides the fixture's Step() inside this test; the frames are run by ExpectSameAsWhole.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps share one screen and each starts from the state the previous one left, so their
    // order matters: the wheel turns under the dialog only between "panel" and "cerrar-panel", and
    // the last two run on the smaller screen. A new step that needs rows 10 or 11 belongs before
    // they are hidden or destroyed.
    const std::vector<Step> steps = {
        {"inicio", [] {}},
        {"rueda-abajo", [&] { Wheel(-1); }},
        {"rueda-tres-abajo", [&] { Wheel(-3); }},
        {"rueda-arriba", [&] { Wheel(2); }},
        {"fraccion", [&] { list.scroll->SetVerticalNormalizedPosition(0.3737f); }},
        {"rueda-tras-fraccion", [&] { Wheel(-2); }},
        {"escribir", [&] { names[8]->SetText("Visitante número 8 — Águeda L"); }},
        {"color", [&] { rows[9]->GetComponent<Image>()->SetColor({1, 0.8f, 0.8f, 1}); }},
        {"barra", [&] { bar->GetLayoutRect().SetAnchoredPosition({440, 120}); }},
        {"franja-y-rueda", [&] { strip->SetColor({0, 0.3f, 0, 0.5f}); Wheel(-1); }},
        {"ocultar-fila", [&] { rows[10]->SetActive(false); }},
        {"orden", [&] { rows[12]->SetSiblingIndex(0); Wheel(1); }},
        {"destruir-fila", [&] { Object::Destroy(*rows[11]); }},
        {"panel", [&] { panel->SetActive(true); }},
        {"rueda-bajo-panel", [&] { Wheel(-1); }},
        {"cerrar-panel", [&] { panel->SetActive(false); }},
        {"fin", [&] { list.scroll->SetVerticalNormalizedPosition(0); }},
        {"otra-pantalla", [] { Screen::Use(DeviceProfile::Notch720x1600()); }},
        {"rueda-otra-pantalla", [&] { Wheel(3); }},
        {"rueda-otra-pantalla-2", [&] { Wheel(4); }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectSameAsWhole(step.name);
    }
}

TEST_F(IncrementalDrawTest, AWheelStepMovesTheListsPixelsAndPaintsLittle) {
    // The first frame has no earlier drawing to build on; the damage is measured on the one after
    // it.
    Step();
    Wheel(-1);
    Step();
    // Read before the next Step, since it describes the latest drawing.
    const FrameDamage& damage = renderer.LastDamage();
    ASSERT_FALSE(damage.whole);
    // Stops the test here, because the next line dereferences the shift.
    ASSERT_TRUE(damage.shift);
    // One step of sensitivity 40. The sign is negative because the rows move up when the list
    // scrolls down.
    EXPECT_EQ(damage.shift->dy, -40);
    // The uncovered band, the rows that came in and what lies over the list: a small share.
    EXPECT_LT(damage.region.Area(), static_cast<int64_t>(900) * 1300 / 3);
    // Also runs one more frame, so the count below starts from a screen that has settled.
    ExpectSameAsWhole("rueda");

    // Nothing changed: nothing drawn.
    const uint64_t drawn = renderer.DrawnFrames();
    Step();
    EXPECT_EQ(renderer.DrawnFrames(), drawn);
}

TEST_F(IncrementalDrawTest, ATextChangePaintsOnlyAroundIt) {
    Step();
    names[2]->SetText("Otro nombre");
    Step();
    const FrameDamage& damage = renderer.LastDamage();
    ASSERT_FALSE(damage.whole);
    // Nothing scrolled, so no pixels may be moved, only repainted.
    EXPECT_FALSE(damage.shift);
    // 108,000 pixels, slightly more than one row across the list: row 2 is 110 high and the list
    // 900 wide.
    EXPECT_LT(damage.region.Area(), 900 * 120);
    ExpectSameAsWhole("texto");
}

} // namespace
