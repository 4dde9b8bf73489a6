// A sample screen built from code and one read from a scene file, clicked through with UiInput
// and photographed (PNGs in the build folder's test-output/).
#include <gmock/gmock.h>

#include "tests/support/DrawFixture.h"
#include "engine/core/SceneAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Plays through two whole screens as a user would, one assembled in code and one loaded from a
// scene file, and checks both state and pixels. Taps, drags and typing go in through the UI input,
// a Step follows so that the screen catches up, and then texts, counters, colours and saved PNGs
// are examined. In the catalogue, a tapped row stores its name, and the listen bar reads that name
// when it opens the notice. BuildCatalogue must run before the members pointing into the screen
// are used.
constexpr Color kPaper{0xF2 / 255.0f, 0xEF / 255.0f, 0xE6 / 255.0f, 1};

class SampleScreenTest : public DrawFixture {
protected:
    // Margin and spacing come from the caller; children keep their preferred heights, because
    // spare height is not shared out among them. The callers rely on that to add up exact heights.
    static VerticalLayoutGroup& Column(Object& object, float margin, float spacing) {
        auto& column = object.AddComponent<VerticalLayoutGroup>();
        column.SetPadding(Padding::All(margin));
        column.SetSpacing(spacing);
        column.SetChildAlignment(Alignment::MiddleCenter);
        column.SetChildForceExpandHeight(false);
        return column;
    }

    // A catalogue-like screen: a header, a scrolling list of characters and, on a canvas of its
    // own, a listen bar at the bottom centre.
    void BuildCatalogue() {
        // The lowest of three sorting orders: this screen at 0, the listen bar at 900 and the
        // notice at 1000, so each covers the ones before it.
        LayoutRect& screen = MakeCanvas("Catalogo", 0);
        Stretch(Box("Fondo", screen, {}, kPaper).GetLayoutRect());
        // Width 0 between anchors at both sides means the full width; pivot and anchors at the top
        // hang the 200 units from the upper edge.
        Image& header = Box("Encabezado", screen, {0, 200}, kDarkGreen);
        LayoutRect& headerRt = header.GetLayoutRect();
        headerRt.SetAnchorMin({0, 1});
        headerRt.SetAnchorMax({1, 1});
        headerRt.SetPivot({0.5f, 1});
        Label& title = Words("Titulo", headerRt, "Personajes", 56, Color::White());
        title.SetFontStyle(FontStyle::Bold | FontStyle::UpperCase);
        // Title and choice share the 200 units of the header: this leaves the lowest 70 free for
        // the choice, whose own offset below keeps it out of the top 120.
        title.GetLayoutRect().SetOffsetMin({0, 70});
        chosen = &Words("Elegido", headerRt, "Toca un personaje", 34, Color::White());
        chosen->GetLayoutRect().SetOffsetMax({0, -120});

        LayoutRect& view = Child("Lista", screen);
        Stretch(view);
        // Leaves 340 free at the bottom, 60 more than the bar's upper edge at 150 + 130 = 280, and
        // 240 at the top, 40 more than the header. The 40 at each side leaves a strip of paper
        // colour that the test samples.
        view.SetOffsetMin({40, 340});
        view.SetOffsetMax({-40, -240});
        view.GetObject().AddComponent<RectMask>();
        view.GetObject().AddComponent<Image>().SetColor(Color::White());
        content = &Child("Contenido", view);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        // With the pivot at the top, the content grows downwards as rows are added, and its first
        // row stays at the top of the view.
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        Column(content->GetObject(), 0, 4);
        // Sets the content's height from its rows: 12 x 140 + 11 x 4 = 1724 units in a view of
        // 1340. That leaves 384 to scroll, enough for the test's drag of 288.
        content->GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);
        const char* names[] = {"La Madremonte", "El Mohán", "La Patasola", "El Hojarasquín", "La Llorona",
                               "La Madre de Agua", "La Tunda", "El Poira", "La Candileja", "El Sombrerón",
                               "La Muelona", "El Riviel"};
        // The count must match the array above. Since content was set before this, AddRow can hang
        // its rows there.
        for (int i = 0; i < 12; ++i) AddRow(names[i], i);
        auto& scroll = view.GetObject().AddComponent<ScrollRect>();
        scroll.SetContent(content);
        scroll.SetHorizontal(false);
        scroll.SetScrollSensitivity(30);

        LayoutRect& overlay = MakeCanvas("ControlVoz", 900);
        bar = &Box("BotonEscuchar", overlay, {600, 130}, kDarkGreen, {0, 150});
        LayoutRect& barRt = bar->GetLayoutRect();
        // Anchored and pivoted at the bottom centre, so the offset of 150 is the height of the
        // bar's lower edge, a number the test checks exactly.
        barRt.SetAnchorMin({0.5f, 0});
        barRt.SetAnchorMax({0.5f, 0});
        barRt.SetPivot({0.5f, 0});
        Words("Texto", barRt, "Escuchar la historia", 46, Color::White()).SetFontStyle(FontStyle::Bold);
        Button& listen = bar->GetObject().AddComponent<Button>();
        // Reads chosenName at the moment of the click, so the notice names the latest choice, or
        // the initial "nadie" if no row was tapped.
        listen.OnClick().AddListener(listen, [this] {
            ++listens;
            ShowNotice("La historia de " + chosenName + " se leerá en voz alta.");
        });
    }

    // Needs content and chosen to be set already: the first to hang the row on now, the second
    // when the row is tapped.
    void AddRow(const std::string& name, int index) {
        LayoutRect& row = Child("Fila", *content);
        row.GetObject().AddComponent<Image>().SetColor(index % 2 ? Color{0.93f, 0.95f, 0.93f, 1} : Color::White());
        // Together with the column's spacing of 4 this gives the 144 units from row to row that
        // the test counts with.
        row.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(140);
        auto& line = row.GetObject().AddComponent<HorizontalLayoutGroup>();
        line.SetPadding({30, 30, 20, 20});
        line.SetSpacing(30);
        line.SetChildForceExpandWidth(false);
        Image& icon = Box("Icono", row, {}, {0.55f, 0.11f, 0.09f, 1});
        // Icon and name do not take taps, so a tap anywhere on the row lands on the row's own
        // image, next to its Button.
        icon.SetRaycastTarget(false);
        auto& iconSize = icon.GetObject().AddComponent<LayoutElement>();
        iconSize.SetPreferredWidth(100);
        LayoutRect& text = Child("Nombre", row);
        auto& label = text.GetObject().AddComponent<Label>();
        label.SetText(name);
        label.SetFontSize(44);
        label.SetAlignment(Alignment::MiddleLeft);
        label.SetRaycastTarget(false);
        // The icon has a fixed 100 and spare width is not forced on the children, so the name
        // takes what is left of the row.
        text.GetObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
        Button& pick = row.GetObject().AddComponent<Button>();
        // Copies the name, because the parameter refers to a temporary string that is gone when
        // AddRow returns, long before a click.
        pick.OnClick().AddListener(pick, [this, name] {
            chosenName = name;
            chosen->SetText("Elegido: <b>" + name + "</b>");
        });
    }

    // A notice in the manner of the application's: backdrop, white fitted box, header, message,
    // accept button; built hidden the first time.
    void ShowNotice(const std::string& text) {
        // Built on the first call and then kept; later calls only change the text and show it
        // again.
        if (!notice) {
            LayoutRect& root = MakeCanvas("Aviso", 1000);
            notice = root.GetObject();
            Stretch(Box("Fondo", root, {}, {0, 0, 0, 0.65f}).GetLayoutRect());
            // The height of 0 is a start value: the fitter below sets it from header and body, so
            // a longer message makes a taller box.
            Image& box = Box("Caja", root, {900, 0}, Color::White());
            Column(box.GetObject(), 0, 0);
            box.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);
            Image& head = Box("Encabezado", box.GetLayoutRect(), {}, kDarkGreen);
            head.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
            Words("Titulo", head.GetLayoutRect(), "Aviso", 54, Color::White())
                .SetFontStyle(FontStyle::Bold | FontStyle::UpperCase);
            LayoutRect& body = Child("Contenido", box.GetLayoutRect());
            // A column within the box's column. Its margin of 60 and spacing of 50 surround the
            // message and the button, while the green header outside it reaches the box's edges.
            Column(body.GetObject(), 60, 50);
            LayoutRect& message = Child("Mensaje", body);
            noticeText = &message.GetObject().AddComponent<Label>();
            noticeText->SetFontSize(44);
            noticeText->SetAlignment(Alignment::MiddleCenter);
            noticeText->SetRaycastTarget(false);
            accept = &Box("BotonAceptar", body, {}, kDarkGreen);
            accept->GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
            Button& close = accept->GetObject().AddComponent<Button>();
            // Only hides the notice, so the pointers to its label and button stay good for the
            // next time.
            close.OnClick().AddListener(close, [this] { notice->SetActive(false); });
            Words("Texto", accept->GetLayoutRect(), "Aceptar", 46, Color::White()).SetFontStyle(FontStyle::Bold);
            // Ends the building in the hidden state, so the first showing goes through the same
            // two lines as every later one.
            notice->SetActive(false);
        }
        noticeText->SetText(text);
        notice->SetActive(true);
    }

    // The Step after the click lets its effects be laid out and drawn before the test looks at the
    // screen or works out the next point.
    void Tap(Vector2 point) {
        ui.Input().Click(point);
        Step();
    }
    // Accepts any component, but its object must also have a LayoutRect, which is used without a
    // check.
    static Vector2 CentreOf(const Component& c) {
        return c.GetObject().GetComponent<LayoutRect>()->WorldRect().Center();
    }

    // These pointers are null until the building methods fill them. They do not own the objects,
    // which belong to the scene.
    Label* chosen = nullptr;
    LayoutRect* content = nullptr;
    Image* bar = nullptr;
    Ref<Object> notice;
    Label* noticeText = nullptr;
    Image* accept = nullptr;
    std::string chosenName = "nadie";
    // Counts clicks that reached the bar, which is how the test knows that the backdrop held one
    // back.
    int listens = 0;
};

TEST_F(SampleScreenTest, CodeBuiltScreenClickedThroughAndPhotographed) {
    BuildCatalogue();
    // Layout has to run once before any rectangle is read or any point is tapped.
    Step();
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-muestra-lista")));
    const Rect barRect = bar->GetLayoutRect().WorldRect();
    EXPECT_EQ(barRect.min.y, 150);
    EXPECT_TRUE(Near(renderer.PixelAt(barRect.min + Vector2{8, 8}), kDarkGreen));
    EXPECT_GT(Count(barRect, Color::White(), 0.2f), 1000);  // its label is drawn inside it

    // A tap on the third row chooses it; a drag moves the list without choosing. Every name
    // differs, so a drag that went one row too far would choose the wrong one.
    const Rect first = content->Child(0)->WorldRect();
    // Rows are 140 tall and 4 apart, so two rows down is 2 x 144 below the first row's centre; y
    // grows upwards, hence the minus.
    const Vector2 third{first.Center().x, first.Center().y - 2 * 144};
    Tap(third);
    EXPECT_EQ(chosen->GetText(), "Elegido: <b>La Patasola</b>");
    // Moves the content up by 288, exactly two rows. Release comes at another point than Press but
    // in the same list, and must not count as a tap.
    ui.Input().Press(third);
    ui.Input().Move(third + Vector2{0, 100});
    ui.Input().Move(third + Vector2{0, 288});
    ui.Input().Release(third + Vector2{0, 288});
    Step();
    EXPECT_EQ(chosen->GetText(), "Elegido: <b>La Patasola</b>");
    // The same screen point now lies over the fifth row instead of the third: index 2 + 2 = 4, "La
    // Llorona".
    Tap(third);
    EXPECT_EQ(chosen->GetText(), "Elegido: <b>La Llorona</b>");

    Tap(CentreOf(*bar));
    // The Ref is tested first, since it stays empty if the tap never reached the listener.
    ASSERT_TRUE(notice && notice->ActiveSelf());
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-muestra-aviso")));
    // The backdrop darkens the screen below and takes its taps.
    EXPECT_TRUE(Near(renderer.PixelAt({20, 1000}), {kPaper.r * 0.35f, kPaper.g * 0.35f, kPaper.b * 0.35f, 1}, 2.0f / 255));
    // The bar is centred at y 215, far below the notice's box, so this tap meets only the
    // backdrop. The counter must stay at 1.
    Tap(CentreOf(*bar));
    EXPECT_EQ(listens, 1);
    EXPECT_EQ(noticeText->GetText(), "La historia de La Llorona se leerá en voz alta.");
    EXPECT_TRUE(Near(renderer.PixelAt(accept->GetLayoutRect().WorldRect().min + Vector2{8, 8}), kDarkGreen));

    // Accepting must both hide the notice and bring the paper colour back to its full brightness.
    Tap(CentreOf(*accept));
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_TRUE(Near(renderer.PixelAt({20, 1000}), kPaper));
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-muestra-cerrado")));
}

TEST_F(SampleScreenTest, SceneFileScreenOnAPhoneWithACutOut) {
    // Set before the scene is loaded, so its canvas is laid out for this screen.
    Screen::Use(DeviceProfile::Notch1080x2400());
    // Makes the UI component types known by name, which loading them from a scene file depends on.
    RegisterUiTypes();
    ASSERT_TRUE(SceneAsset::Load(std::string(TELVARION_ASSETS_DIR) + "/scenes/ui-sample.json"));
    // The header moves down by the band the cut-out takes, as the app's safe-area header does.
    auto& header = *engine.Find("Pantalla/Encabezado")->GetComponent<LayoutRect>();
    const ScreenRect safe = Screen::Current().SafeArea();
    // The safe area is measured from the bottom, so what remains above its upper edge is the
    // height minus (y + height). The minus sign moves the header down by that amount.
    header.SetAnchoredPosition({0, -(static_cast<float>(Screen::Current().Height()) - (safe.y + safe.height))});

    auto& mail = *engine.Find("Pantalla/Formulario/Correo")->GetComponent<InputField>();
    auto& password = *engine.Find("Pantalla/Formulario/Contrasena")->GetComponent<InputField>();
    auto& country = *engine.Find("Pantalla/Formulario/Pais")->GetComponent<Dropdown>();
    auto& terms = *engine.Find("Pantalla/Formulario/Terminos")->GetComponent<Toggle>();
    auto& enter = *engine.Find("Pantalla/Formulario/Entrar")->GetComponent<Button>();
    int entered = 0;
    // Enables the button only when the toggle changes. Until then its state is the one from the
    // scene file, which must be disabled for the first tap on it to do nothing.
    terms.OnValueChanged().AddListener(terms, [&](bool on) { enter.SetInteractable(on); });
    enter.OnClick().AddListener(enter, [&] { ++entered; });
    Step();

    // Typing goes to the field that was tapped last, so each Tap must come before its Type.
    Tap(CentreOf(mail));
    ui.Input().Type("ana@correo.co");
    Tap(CentreOf(password));
    // Fifteen characters on purpose, three more than the field takes.
    ui.Input().Type("secreta12345678");
    Tap(CentreOf(country));
    // The options are looked up inside the open list, so the test stops here if it did not open.
    ASSERT_TRUE(country.IsExpanded());
    Tap(CentreOf(*country.List()->FindPath("Panel/Contenido/Opcion 2")->GetComponent<Image>()));
    Tap(CentreOf(enter));  // not yet: the terms are not accepted
    // Taps the small box, a child of the object that holds the Toggle; the tap has to find its way
    // up to the parent.
    Tap(CentreOf(*engine.Find("Pantalla/Formulario/Terminos/Casilla")->GetComponent<Image>()));
    Tap(CentreOf(enter));

    EXPECT_EQ(mail.GetText(), "ana@correo.co");
    EXPECT_EQ(password.GetText(), "secreta12345");  // 12 characters at most
    // The field keeps the real text and shows one asterisk for each character, so the visible
    // label is as long as the shortened text.
    EXPECT_EQ(password.TextComponent()->GetText(), "************");
    EXPECT_EQ(country.CaptionText()->GetText(), "Perú");
    EXPECT_TRUE(terms.IsOn());
    // Two taps on the button and one entry: the tap made before the terms were accepted did not
    // count.
    EXPECT_EQ(entered, 1);
    ASSERT_TRUE(renderer.SavePng(OutputPath("ui-muestra-escena")));

    // The two samples lie either side of the header's upper edge: 40 pixels from the top is the
    // paper left free by the move, 100 pixels is already the header.
    EXPECT_TRUE(Near(renderer.PixelAt({540, 2400 - 40}), kPaper));
    EXPECT_TRUE(Near(renderer.PixelAt({20, 2400 - 80 - 20}), kDarkGreen));
    const Rect button = enter.GetObject().GetComponent<LayoutRect>()->WorldRect();
    EXPECT_TRUE(Near(renderer.PixelAt(button.min + Vector2{8, 8}), kDarkGreen));
    EXPECT_GT(Count(button, Color::White(), 0.2f), 500);
}

} // namespace
