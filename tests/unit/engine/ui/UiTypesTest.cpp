// The UI types in the binding table: read from scene files and copied by Instantiate.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "tests/support/UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A component with one public operation, as the navigation components have.
class Contador : public Component {
public:
    void Sumar() { ++veces; }
    // Public so that the tests can read how many times a bound click reached this particular
    // instance.
    int veces = 0;
};

// Each test loads scene text into the fixture's engine, so the type names, the picture folder and
// the test's own component have to be in place before any test body runs.
class UiTypesTest : public UiFixture {
protected:
    UiTypesTest() {
        RegisterUiTypes();
        UiAssets::SetFolder(TELVARION_ASSETS_DIR);
        // Only "Sumar" is bound as an operation. A scene that asks this component for another
        // name, such as "Restar", gets a warning instead of a call.
        ComponentRegistry::Register<Contador>("Contador").Operation("Sumar", &Contador::Sumar);
    }
};

// References are written as full paths from the root, and some point forward: the button of Fila
// names its child Texto before the text has described it. Fila is inactive because it serves as
// the template that the instantiation test copies. Enumerations appear as numbers, and the options
// of Pais mix a plain string with an object on purpose, to cover both forms.
constexpr const char* kScene = R"({"objects": [
  {"name": "Lienzo", "components": [
     {"type": "LayoutRect"},
     {"type": "Canvas", "fields": {"sortingOrder": 5}},
     {"type": "ScreenScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920],
                                         "matchWidthOrHeight": 0.5}},
     {"type": "Raycaster"}],
   "children": [
     {"name": "Lista", "components": [
        {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "offsetMin": [40, 100], "offsetMax": [-40, -200]}},
        {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 10, 20, 20], "spacing": 8,
                                                   "childAlignment": 4,
                                                   "childForceExpandHeight": false}}],
      "children": [
        {"name": "Fila", "active": false, "components": [
           {"type": "LayoutRect"},
           {"type": "Image", "fields": {"color": "#004D00"}},
           {"type": "LayoutElement", "fields": {"preferredHeight": 120}},
           {"type": "Button", "fields": {"targetGraphic": "Lienzo/Lista/Fila/Texto"}}],
         "children": [
           {"name": "Texto", "components": [
              {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Label", "fields": {"text": "Nombre", "fontSize": 44, "fontStyle": 5,
                                           "color": [1, 1, 1], "alignment": 4, "raycastTarget": false,
                                           "font": "DejaVu Serif"}}]}]}]},
     {"name": "Pais", "components": [
        {"type": "LayoutRect"},
        {"type": "Image"},
        {"type": "Dropdown", "fields": {"options": ["Colombia", {"text": "Perú"}], "value": 1,
                                        "captionText": "Lienzo/Pais/Etiqueta"}}],
      "children": [{"name": "Etiqueta", "components": [{"type": "LayoutRect"}, {"type": "Text"}]}]},
     {"name": "Casilla", "components": [
        {"type": "LayoutRect"}, {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": true, "graphic": "Lienzo/Casilla/Marca", "interactable": false}}],
      "children": [{"name": "Marca", "components": [{"type": "LayoutRect"}, {"type": "Image"}]}]}]}]})";

TEST_F(UiTypesTest, SceneFilesSetWidgetsByFieldName) {
    LogCapture log;
    ASSERT_TRUE(SceneAsset::LoadText(kScene, "ui-test.json"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;

    Object& canvas = *engine.Find("Lienzo");
    EXPECT_EQ(canvas.GetComponent<Canvas>()->SortingOrder(), 5);
    EXPECT_EQ(canvas.GetComponent<ScreenScaler>()->UiScaleMode(), ScreenScaler::ScaleMode::ScaleWithScreenSize);
    auto& list = *engine.Find("Lienzo/Lista")->GetComponent<LayoutRect>();
    // The list stretches over a 1080 by 1920 canvas, so its offsets are insets from the corners:
    // the minimum is (40, 100) and the maximum is (1080 - 40, 1920 - 200) = (1040, 1720). The y
    // axis points up.
    EXPECT_EQ(list.WorldRect(), Rect::FromMinMax({40, 100}, {1040, 1720}));
    auto& group = *list.GetObject().GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group.GetPadding(), (Padding{10, 10, 20, 20}));
    EXPECT_EQ(group.ChildAlignment(), Alignment::MiddleCenter);
    EXPECT_FALSE(group.ChildForceExpandHeight());

    Object& row = *engine.Find("Lienzo/Lista/Fila");
    // The hex pair 4D is 77, hence 77 / 255 for green. A colour written with six digits gets full
    // alpha.
    EXPECT_EQ(row.GetComponent<Image>()->GetColor(), (Color{0, 77 / 255.0f, 0, 1}));
    auto& label = *engine.Find("Lienzo/Lista/Fila/Texto")->GetComponent<Label>();
    // The file's 5 is a set of flags, not a position in a list: it stands for two styles at once.
    EXPECT_EQ(label.GetFontStyle(), FontStyle::Bold | FontStyle::UpperCase);
    EXPECT_EQ(label.GetAlignment(), Alignment::MiddleCenter);
    EXPECT_EQ(label.GetFont()->Family(), "DejaVu Serif");
    // Compares addresses: the path in the file must lead to this very label, not to an equal one.
    EXPECT_EQ(row.GetComponent<Button>()->TargetGraphic(), &label);

    auto& dropdown = *engine.Find("Lienzo/Pais")->GetComponent<Dropdown>();
    // Values count from zero, so 1 picks the second option, the one written as an object. The
    // caption must already show it after loading, with no frame run and no selection made.
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(dropdown.CaptionText()->GetText(), "Perú");
    auto& toggle = *engine.Find("Lienzo/Casilla")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FALSE(toggle.Interactable());
    // The mark is at full strength because the toggle was loaded as on, even though it is not
    // interactable.
    EXPECT_EQ(toggle.GetGraphic()->Fade(), 1);
}

TEST_F(UiTypesTest, InstantiatedRowsKeepTheirValuesAndPointInsideTheCopy) {
    ASSERT_TRUE(SceneAsset::LoadText(kScene, "ui-test.json"));
    Object& list = *engine.Find("Lienzo/Lista");
    const Object& templateRow = *list.FindChild("Fila");
    for (const char* name : {"Ana", "Bruno", "Carmen"}) {
        Object& row = Instantiate(templateRow, &list);
        // The template is inactive, so a copy has to be switched on to take part in the layout.
        // The template itself stays off and takes up no space.
        row.SetActive(true);
        row.FindPath("Texto")->GetComponent<Label>()->SetText(name);
    }
    // The rects are read straight away without running a frame, so the layout has to be forced
    // here or they would not yet reflect the new rows.
    LayoutSystem::ForceUpdate(list);
    ASSERT_EQ(list.ChildCount(), 4u);
    // Child 0 is the inactive template, so the copies are children 1 to 3.
    for (size_t i = 1; i < 4; ++i) {
        Object& row = list.Child(i);
        auto& label = *row.FindPath("Texto")->GetComponent<Label>();
        // The file's path names the template's text. The copy's button must point to the text
        // inside its own row, or every row would tint the template's label.
        EXPECT_EQ(row.GetComponent<Button>()->TargetGraphic(), &label);
        EXPECT_EQ(label.FontSize(), 44);
        // The list is 1000 wide and loses 10 of padding on each side, which leaves 980. The height
        // is the preferred 120, since the group does not force children to fill the spare height.
        EXPECT_EQ(row.GetComponent<LayoutRect>()->GetRect().size, (Vector2{980, 120}));
    }
    // Three rows 8 apart, centred in the padded list: (1580 - 376) / 2 below its top padding.
    const Rect first = list.Child(1).GetComponent<LayoutRect>()->WorldRect();
    // The rows take 3 * 120 + 2 * 8 = 376 of the 1580 left by 1620 - 20 - 20, so 602 stays free
    // above them. The first top edge is at 1098 and its bottom at 978, which puts the second top
    // edge at 970.
    const Rect second = list.Child(2).GetComponent<LayoutRect>()->WorldRect();
    EXPECT_EQ(first.Max().y, 1720 - 20 - 602);
    EXPECT_EQ(second.Max().y, first.min.y - 8);
}

TEST_F(UiTypesTest, ValuesOfTheWrongShapeAreReportedAndSkipped) {
    LogCapture log;
    // One bad value must not spoil its neighbours: the pivot has one number instead of two, while
    // sizeDelta in the same component is sound and must still be applied.
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "x", "components": [
        {"type": "LayoutRect", "fields": {"pivot": [1], "sizeDelta": [300, 200]}},
        {"type": "Image", "fields": {"color": "#GG0000", "sprite": "no-existe.png"}},
        {"type": "Label", "fields": {"alignment": "Arriba", "fontStyle": ["Negrita"]}}]}]})",
                                     "malo.json"));
    Object& x = *engine.FindRoot("x");
    EXPECT_EQ(x.GetComponent<LayoutRect>()->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(x.GetComponent<LayoutRect>()->SizeDelta(), (Vector2{300, 200}));
    EXPECT_EQ(x.GetComponent<Image>()->GetColor(), Color::White());
    for (const char* field : {"'pivot'", "'color'", "'sprite'", "'alignment'", "'fontStyle'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, field)) << field;
    // A missing picture is reported twice: an error that names the file and, checked above, a
    // warning that names the field.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-existe.png"));
}

// Numbers out of any sensible range log and load: the scene still lays out and draws finitely.
TEST_F(UiTypesTest, NumbersOutOfRangeLogAndLoad) {
    LogCapture log;
    // The zero scale factor and the huge font size have no warning checked below; what matters for
    // them is the finite result. The other three values must be reported by field name.
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "Lienzo", "components": [
        {"type": "LayoutRect"}, {"type": "Canvas"}, {"type": "ScreenScaler", "fields": {"scaleFactor": 0}}],
      "children": [{"name": "t", "components": [{"type": "LayoutRect", "fields": {"sizeDelta": [400, 100]}},
        {"type": "Label", "fields": {"text": "Hola", "fontSize": 3000000, "alignment": 9, "fontStyle": 8,
                                     "fontSizeMax": 1e300}}]}]}]})",
                                     "numeros.json"));
    for (const char* field : {"'alignment'", "'fontStyle'", "'fontSizeMax'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, field)) << field;
    auto& label = *engine.Find("Lienzo/t")->GetComponent<Label>();
    // An alignment of 9 is refused rather than cast to the enumeration, so the label ends up at
    // TopLeft.
    EXPECT_EQ(label.GetAlignment(), Alignment::TopLeft);
    Step();
    const Rect canvas = engine.Find("Lienzo")->GetComponent<LayoutRect>()->WorldRect();
    // The canvas keeps its full size despite a scale factor of 0, which would otherwise turn a
    // division by the scale into infinity.
    EXPECT_EQ(canvas.size, (Vector2{1080, 1920}));
    const float height = label.PreferredHeight(400);
    EXPECT_TRUE(std::isfinite(height) && height > 0);
}

// A widget whose object the file gives no rect gets one (the canvas, the scroll view and the
// picture would use it unchecked), with a warning, and the screen lays out.
TEST_F(UiTypesTest, AWidgetWithoutItsRectGetsOne) {
    LogCapture log;
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "Lienzo", "components": [
        {"type": "Canvas"}, {"type": "ScreenScaler", "fields": {"scaleFactor": 2}}],
      "children": [{"name": "Lista", "components": [{"type": "ScrollRect"}, {"type": "Image"}]}]}]})",
                                     "sin-rect.json"));
    for (const char* part : {"objeto 'Lienzo': 'Canvas' necesita 'LayoutRect'",
                             "objeto 'Lienzo/Lista': 'ScrollRect' necesita 'LayoutRect'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, part)) << part;
    // The list was given two components and gains one rect. The picture beside the scroll view
    // shares that rect instead of adding a second.
    EXPECT_EQ(engine.Find("Lienzo/Lista")->ComponentCount(), 3u);
    Step();
    // World rects are not in canvas units: with a scale factor of 2 the canvas still measures 1080
    // by 1920 here.
    EXPECT_EQ(engine.Find("Lienzo")->GetComponent<LayoutRect>()->WorldRect().size, (Vector2{1080, 1920}));
}

// Calls bound in the file reach the named component's operation; the template's copy calls the
// copy's own component; broken calls are logged and skipped; a destroyed target is never called.
TEST_F(UiTypesTest, ButtonClicksCallTheOperationsTheFileBinds) {
    LogCapture log;
    // Of the six calls on Boton only the first and the last are sound. The four between them fail
    // in different ways: unknown type, unknown operation, an object without that component, and an
    // object that does not exist. The last one points forward to a child of Fila, which is
    // described later in the text.
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [
      {"name": "Destino", "components": [{"type": "Contador"}]},
      {"name": "Boton", "components": [{"type": "Button", "fields": {"onClick": [
         {"target": "Destino", "component": "Contador", "operation": "Sumar"},
         {"target": "Destino", "component": "NoExiste", "operation": "Sumar"},
         {"target": "Destino", "component": "Contador", "operation": "Restar"},
         {"target": "Boton", "component": "Contador", "operation": "Sumar"},
         {"target": "Nadie", "component": "Contador", "operation": "Sumar"},
         {"target": "Fila/Contador", "component": "Contador", "operation": "Sumar"}]}}]},
      {"name": "Fila", "active": false, "components": [{"type": "Button", "fields": {"onClick": [
         {"target": "Fila/Contador", "component": "Contador", "operation": "Sumar"},
         {"target": "Destino", "component": "Contador", "operation": "Sumar"}]}}],
       "children": [{"name": "Contador", "components": [{"type": "Contador"}]}]}]})",
                                     "clics.json"));
    for (const char* problem : {"'NoExiste'", "'Restar'", "'Boton' no tiene un componente 'Contador'", "'Nadie'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, problem)) << problem;
    Contador& destino = *engine.Find("Destino")->GetComponent<Contador>();
    Contador& plantilla = *engine.Find("Fila/Contador")->GetComponent<Contador>();
    Button& boton = *engine.Find("Boton")->GetComponent<Button>();
    // Broken calls add no listener at all, so the count is 2 and not 6.
    EXPECT_EQ(boton.OnClick().ListenerCount(), 2u);
    boton.OnClick().Invoke();
    EXPECT_EQ(destino.veces, 1);
    // The target sits under an inactive object, which does not stop the call from reaching it.
    EXPECT_EQ(plantilla.veces, 1);

    // The copy's first call moves to its own child, because that target lies inside the copied
    // tree. The second keeps pointing to Destino, which lies outside it. So one click raises
    // propio to 1 and destino to 2, and leaves plantilla at 1.
    Object& copia = Instantiate(*engine.Find("Fila"), nullptr);
    Contador& propio = *copia.FindChild("Contador")->GetComponent<Contador>();
    copia.GetComponent<Button>()->OnClick().Invoke();
    EXPECT_EQ(propio.veces, 1);
    EXPECT_EQ(plantilla.veces, 1);
    EXPECT_EQ(destino.veces, 2);

    Object::Destroy(destino.GetObject());
    // Destruction waits for this flush. From here on destino refers to an object that is gone, so
    // its count must not be read again.
    engine.FlushDestroys();
    boton.OnClick().Invoke();
    EXPECT_EQ(plantilla.veces, 2);
    // The call to the destroyed object no longer counts as a listener, while the other one still
    // ran and brought plantilla to 2.
    EXPECT_EQ(boton.OnClick().ListenerCount(), 1u);
}

TEST_F(UiTypesTest, PicturesCarryTheFrameThatSlicedImagesKeep) {
    struct Case {
        // Raw JSON pasted into the scene text, so a plain file name carries its own quotes.
        const char* sprite;
        TextureBorder border;
    };
    // The three accepted forms: a bare name has no border, a single number applies to all four
    // sides, and a list gives the sides one by one in the order of TextureBorder.
    for (const Case& c : {Case{R"("ui/redondeado-24.png")", {}},
                          Case{R"({"file": "ui/redondeado-24.png", "border": 24})", {24, 24, 24, 24}},
                          Case{R"({"file": "ui/redondeado-24.png", "border": [1, 2, 3, 4]})", {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.sprite);
        LogCapture log;
        const std::string scene = std::string(R"({"objects": [{"name": "marco", "components": [
            {"type": "LayoutRect"}, {"type": "Image", "fields": {"type": 1, "sprite": )") + c.sprite + "}}]}]}";
        ASSERT_TRUE(SceneAsset::LoadText(scene, "marco.json"));
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        Object& frame = *engine.FindRoot("marco");
        const Image& image = *frame.GetComponent<Image>();
        EXPECT_EQ(image.GetType(), Image::Type::Sliced);
        ASSERT_NE(image.Sprite(), nullptr);
        EXPECT_EQ(image.Sprite()->width, 64);
        EXPECT_EQ(image.Sprite()->border, c.border);
        // Each round loads another root with the same name. The old one must be gone by then, or
        // FindRoot could return the previous picture; the step after this lets the destruction
        // take effect.
        Object::Destroy(frame);
        Step();
    }
    // Refused in turn: a border without a file, a negative border, and a list of two sides instead
    // of four.
    for (const char* sprite : {R"({"border": 24})", R"({"file": "ui/redondeado-24.png", "border": -1})",
                               R"({"file": "ui/redondeado-24.png", "border": [1, 2]})"}) {
        LogCapture log;
        const std::string scene = std::string(R"({"objects": [{"name": "malo", "components": [
            {"type": "LayoutRect"}, {"type": "Image", "fields": {"sprite": )") + sprite + "}}]}]}";
        ASSERT_TRUE(SceneAsset::LoadText(scene, "malo.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'sprite'")) << sprite;
        // A bad border rejects the whole sprite; the picture is not loaded without its frame.
        EXPECT_EQ(engine.FindRoot("malo")->GetComponent<Image>()->Sprite(), nullptr);
        Object::Destroy(*engine.FindRoot("malo"));
        Step();
    }
}

// The RA scene shows each picture it also tracks: one decoded copy, not two.
TEST_F(UiTypesTest, ObjectsShowingOnePictureShareItUntilItsFileChanges) {
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // removal below clears what an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("uitypes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto copy = folder / "marco.png";
    std::filesystem::copy_file(TELVARION_ASSETS_DIR "/ui/redondeado-24.png", copy);
    const auto load = [&](const std::string& name) -> const Image& {
        const std::string scene = R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "LayoutRect"}, {"type": "Image", "fields": {"sprite": ")" + copy.string() + R"("}}]}]})";
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a reference.
        EXPECT_TRUE(SceneAsset::LoadText(scene, name + ".json"));
        return *engine.FindRoot(name)->GetComponent<Image>();
    };
    const Image& first = load("a");
    const Image& second = load("b");
    ASSERT_NE(first.Sprite(), nullptr);
    // Both images must hold the same object, not two equal ones, which is what shows that the file
    // was decoded once.
    EXPECT_EQ(first.Sprite(), second.Sprite());

    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "c", "components": [{"type": "LayoutRect"},
        {"type": "Image", "fields": {"sprite": {"file": ")" + copy.string() + R"(", "border": 24}}}]}]})", "c.json"));
    const Image& framed = *engine.FindRoot("c")->GetComponent<Image>();
    // The border belongs to the sprite, so the same file with a border needs a sprite of its own.
    // Sharing it would give a frame to the two images that asked for none.
    EXPECT_NE(framed.Sprite(), first.Sprite());
    EXPECT_EQ(framed.Sprite()->border, (TextureBorder{24, 24, 24, 24}));
    EXPECT_TRUE(first.Sprite()->border.IsZero());

    // The path stays the same and only the content changes, so a lookup by path alone would hand
    // back the old picture. The widths tell them apart: 64 before, 80 after.
    std::filesystem::copy_file(TELVARION_ASSETS_DIR "/ui/redondeado-32.png", copy,
                               std::filesystem::copy_options::overwrite_existing);
    const Image& changed = load("d");
    ASSERT_NE(changed.Sprite(), nullptr);
    EXPECT_EQ(changed.Sprite()->width, 80);
    // Images loaded earlier keep the picture they had; the new content reaches only those loaded
    // after the change.
    EXPECT_EQ(first.Sprite()->width, 64);
    std::filesystem::remove_all(folder);
}

} // namespace
