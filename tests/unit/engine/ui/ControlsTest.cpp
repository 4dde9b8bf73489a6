// Toggles, input fields, sliders and dropdowns: their values, events and input.
#include <gmock/gmock.h>

#include <functional>

#include "tests/support/UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Builds controls on one shared canvas and drives them with simulated input. The changes list
// gathers the reports of every field that MakeField makes, so a test with two fields finds both in
// the same list.
class ControlsTest : public UiFixture {
protected:
    template <class T>
    T& MakeControl(const std::string& name, Vector2 size = {600, 130}) {
        LayoutRect& rt = Child(name, canvas);
        rt.SetSizeDelta(size);
        // Gives the control a graphic of its own over its whole rect, so that a tap has something
        // to hit.
        rt.GetObject().AddComponent<Image>();
        return rt.GetObject().AddComponent<T>();
    }

    // Wires a field as a screen would: one label for the text and one for the placeholder, both
    // stretched over the field. The listener is added last, so changes holds only what the test
    // itself causes.
    InputField& MakeField() {
        auto& field = MakeControl<InputField>("campo");
        LayoutRect& rt = *field.GetObject().GetComponent<LayoutRect>();
        LayoutRect& text = Child("Texto", rt);
        Stretch(text);
        field.SetTextComponent(&text.GetObject().AddComponent<Label>());
        LayoutRect& hint = Child("Placeholder", rt);
        Stretch(hint);
        field.SetPlaceholder(&hint.GetObject().AddComponent<Label>());
        field.OnValueChanged().AddListener(field, [this](const std::string& t) { changes.push_back(t); });
        return field;
    }

    // Clicks the centre and then steps, so the effects can be checked right after. Controls whose
    // centres overlap cannot be told apart this way.
    void Tap(const Component& control) {
        ui.Input().Click(control.GetObject().GetComponent<LayoutRect>()->WorldRect().Center());
        Step();
    }

    // Made while the fixture is being constructed: the UiFixture base is complete by then, but
    // SetUp has not run yet.
    LayoutRect& canvas = MakeCanvas("Pantalla", 0);
    std::vector<std::string> changes;
};

TEST_F(ControlsTest, ToggleTellsOnlyRealChangesAndShowsItsGraphicWhenOn) {
    auto& toggle = MakeControl<Toggle>("casilla");
    LayoutRect& tick = Child("marca", *toggle.GetObject().GetComponent<LayoutRect>());
    auto& tickImage = tick.GetObject().AddComponent<Image>();
    // The tick lies over the toggle; taking no taps, it leaves them to the toggle's own image.
    tickImage.SetRaycastTarget(false);
    toggle.SetGraphic(&tickImage);
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener(toggle, [&](bool on) { heard.push_back(on); });

    EXPECT_EQ(tickImage.Fade(), 0);
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(tickImage.Fade(), 1);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(tickImage.Fade(), 0);
    Tap(toggle);
    Tap(toggle);
    // The first true is from SetIsOn; its repeat and the call with the value already held are
    // silent. SetIsOnWithoutNotify turned it off unheard, so the two taps report true and then
    // false.
    EXPECT_THAT(heard, ElementsAre(true, true, false));
    toggle.SetInteractable(false);
    // The toggle is off here, and a tap that still worked would turn it on.
    Tap(toggle);
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(ControlsTest, InputFieldLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    InputField& field = MakeField();
    field.SetCharacterLimit(6);
    // "😀" is two UTF-16 code units, "ñ" one.
    field.SetText("año😀😀");
    EXPECT_EQ(field.GetText(), "año😀");  // the second emoji would need units 6 and 7
    field.SetText("abcde😀");
    // Five letters leave one unit free, and the emoji needs two, so it is dropped whole.
    EXPECT_EQ(field.GetText(), "abcde");
    field.SetTextWithoutNotify("");
    Tap(field);
    ASSERT_TRUE(field.IsFocused());
    ui.Input().Type("ab😀");
    ui.Input().Type("c");
    ui.Input().Type("😀d");  // the emoji does not fit whole: typing stops there
    Step();
    EXPECT_EQ(field.GetText(), "ab😀c");
    // The text has five units at this point, so a single letter still fits as the sixth.
    ui.Input().Type("d");
    Step();
    EXPECT_EQ(field.GetText(), "ab😀cd");
    ui.Input().Backspace();
    ui.Input().Backspace();
    Step();
    EXPECT_EQ(field.GetText(), "ab😀");
    // One entry for each edit that changed the text, even when several come before the same step.
    // The silent clearing and the refused "😀d" leave none.
    EXPECT_THAT(changes, ElementsAre("año😀", "abcde", "ab😀", "ab😀c", "ab😀cd", "ab😀c", "ab😀"));
    // Lowering the limit cuts what is there.
    field.SetCharacterLimit(3);
    // The text had four units. A limit of 3 would fall inside the emoji, so it goes altogether and
    // two units remain.
    EXPECT_EQ(field.GetText(), "ab");
}

TEST_F(ControlsTest, IntegerFieldTakesDigitsAndALeadingMinus) {
    InputField& field = MakeField();
    field.SetContentType(InputField::ContentType::IntegerNumber);
    // Characters that do not belong are left out one by one and the rest is kept. Only the minus
    // at the very start survives.
    field.SetText("-12a3-4 5");
    EXPECT_EQ(field.GetText(), "-12345");
    field.SetText("");
    Tap(field);
    // Typing follows the same rule: 'x' is dropped, and each minus comes after the 4, so it is not
    // leading. What is left is 4, 2 and, from the last text, 7.
    ui.Input().Type("4x-2");
    ui.Input().Type("-");
    ui.Input().Type("٣7");  // only ASCII digits count
    Step();
    EXPECT_EQ(field.GetText(), "427");
}

TEST_F(ControlsTest, PasswordIsShownMaskedAndPlaceholderOnlyWhenEmpty) {
    InputField& field = MakeField();
    auto* shown = field.TextComponent();
    EXPECT_TRUE(field.Placeholder()->Enabled());
    field.SetContentType(InputField::ContentType::Password);
    field.SetText("clave😀");
    EXPECT_EQ(field.GetText(), "clave😀");
    // One star for each character, not for each code unit: five letters and an emoji give six,
    // where units would give seven.
    EXPECT_EQ(shown->GetText(), "******");
    EXPECT_FALSE(field.Placeholder()->Enabled());
    // Only the label was masked. The field kept the real text, so changing the type brings it
    // back.
    field.SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(shown->GetText(), "clave😀");
    // Changing the text component behind the field's back is undone by a forced update.
    shown->SetText("otra cosa");
    field.ForceLabelUpdate();
    EXPECT_EQ(shown->GetText(), "clave😀");
}

TEST_F(ControlsTest, InputFieldShowsWhatWasTypedEvenWhenItLooksLikeATag) {
    InputField& field = MakeField();
    Tap(field);
    ui.Input().Type("a<b>b</b>");
    Step();
    TextGraphic& shown = *field.TextComponent();
    EXPECT_EQ(shown.GetText(), "a<b>b</b>");
    // The text is stored as typed and escaped only in the markup, so the typed "<b>" shows as
    // characters and does not turn anything bold.
    EXPECT_EQ(shown.Markup(shown.FontSize()), "a&lt;b&gt;b&lt;/b&gt;");
}

TEST_F(ControlsTest, MultiLineFieldTakesEveryKindOfLineBreakAsOne) {
    InputField& field = MakeField();
    field.SetLineType(InputField::LineType::MultiLineNewline);
    Tap(field);
    // The pair \r\n counts as one break, and a lone \r and a lone \n as one each; all are stored
    // as \n. The last \n of the result comes from Enter.
    ui.Input().Type("uno\r\ndos\rtres\ncuatro");
    ui.Input().Enter();
    Step();
    EXPECT_EQ(field.GetText(), "uno\ndos\ntres\ncuatro\n");
    EXPECT_TRUE(field.IsFocused());  // enter starts a new line instead of ending the editing
}

TEST_F(ControlsTest, FocusMovesWithTapsAndEnterEndsEditing) {
    InputField& first = MakeField();
    // Both fields are made in the same place and are 130 high. Moving the first by 300 keeps them
    // apart, so each tap reaches the one it is meant for.
    first.GetObject().GetComponent<LayoutRect>()->SetAnchoredPosition({0, 300});
    InputField& second = MakeField();
    std::vector<std::string> ended;
    first.OnEndEdit().AddListener(first, [&](const std::string& t) { ended.push_back(t); });
    Tap(first);
    ui.Input().Type("uno\n");  // a line break is no text in a single-line field
    Step();
    EXPECT_EQ(first.GetText(), "uno");
    Tap(second);
    EXPECT_FALSE(first.IsFocused());
    EXPECT_TRUE(second.IsFocused());
    // Losing the focus to the other field ends the editing, once, with the final text.
    EXPECT_THAT(ended, ElementsAre("uno"));
    ui.Input().Type("dos");
    // In a single-line field Enter ends the editing and gives up the focus, so the text typed next
    // goes nowhere.
    ui.Input().Enter();
    ui.Input().Type("nada");  // nothing has the focus any more
    Step();
    EXPECT_EQ(second.GetText(), "dos");
    EXPECT_EQ(InputField::Focused(), nullptr);
    // A field that cannot be used takes no focus.
    first.SetInteractable(false);
    Tap(first);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(ControlsTest, SliderRunsFromZeroToOneAndFollowsTheFinger) {
    // The slider is 1000 wide, so 250 from its left edge is the value 0.25.
    auto& slider = MakeControl<Slider>("volumen", {1000, 50});
    LayoutRect& fill = Child("relleno", *slider.GetObject().GetComponent<LayoutRect>());
    Stretch(fill);
    slider.SetFillRect(&fill);
    std::vector<float> heard;
    slider.OnValueChanged().AddListener(slider, [&](float v) { heard.push_back(v); });
    EXPECT_EQ(slider.Value(), 0);
    // Values are kept between 0 and 1: 2 becomes 1 and is reported as 1. Setting 1 afterwards
    // changes nothing and is silent.
    slider.SetValue(2);
    slider.SetValue(1);
    // The value is shown through the right anchor of the fill, so no step is needed for it to be
    // up to date.
    EXPECT_EQ(fill.AnchorMax().x, 1);
    const Rect track = slider.GetObject().GetComponent<LayoutRect>()->WorldRect();
    ui.Input().Press({track.min.x + 250, track.Center().y});
    ui.Input().Move({track.min.x + 750, track.Center().y});
    ui.Input().Release({track.min.x + 750, track.Center().y});
    Step();
    // The press alone already moves the value to 0.25, and the drag to 0.75. The release at the
    // same point adds nothing.
    EXPECT_THAT(heard, ElementsAre(1.0f, 0.25f, 0.75f));
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
}

TEST_F(ControlsTest, DropdownTellsRealChangesAndClearingGoesBackToZeroSilently) {
    auto& dropdown = MakeControl<Dropdown>("pais");
    LayoutRect& caption = Child("Etiqueta", *dropdown.GetObject().GetComponent<LayoutRect>());
    Stretch(caption);
    auto& captionText = caption.GetObject().AddComponent<Label>();
    captionText.SetRaycastTarget(false);
    dropdown.SetCaptionText(&captionText);
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener(dropdown, [&](int v) { heard.push_back(v); });

    dropdown.SetValue(3);  // no options: nothing to choose
    dropdown.AddOptions({"Colombia", "Ecuador", "Perú"});
    EXPECT_EQ(captionText.GetText(), "Colombia");
    // The first option is chosen as soon as there are options, so this is no change and is not
    // reported.
    dropdown.SetValue(0);
    dropdown.SetValue(2);
    dropdown.SetValue(7);  // kept within the options: still 2
    EXPECT_EQ(captionText.GetText(), "Perú");
    // Moves away from 0 silently, so that clearing really has a value to reset; the list of heard
    // values shows that neither step was reported.
    dropdown.SetValueWithoutNotify(1);
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(captionText.GetText(), "");
    EXPECT_THAT(heard, ElementsAre(2));

    dropdown.AddOptions({"Antioquia", "Boyacá", "Caldas"});
    captionText.SetText("cambiado");
    // Writes the caption again from the chosen option, undoing a change made to the label
    // directly.
    dropdown.RefreshShownValue();
    EXPECT_EQ(captionText.GetText(), "Antioquia");
}

TEST_F(ControlsTest, DropdownListOpensOverTheScreenAndChoosesOnTap) {
    auto& dropdown = MakeControl<Dropdown>("departamento", {600, 100});
    dropdown.AddOptions({"Antioquia", "Boyacá", "Caldas"});
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener(dropdown, [&](int v) { heard.push_back(v); });
    Tap(dropdown);
    ASSERT_TRUE(dropdown.IsExpanded());
    // The rows hang under the field, one field-height each.
    const Rect field = dropdown.GetObject().GetComponent<LayoutRect>()->WorldRect();
    // World y grows upwards, so the rows lie below min.y. The first row's centre is half a height
    // down and the third's two and a half: 250 below the edge for a field 100 high.
    const Vector2 thirdRow{field.Center().x, field.min.y - 2.5f * field.size.y};
    Graphic* hit = UiRaycast::TopmostAt(thirdRow);
    // An ASSERT, since the next line reads through the pointer. Row names count from 0, so the
    // third row is "Opcion 2".
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetObject().Name(), "Opcion 2");
    ui.Input().Click(thirdRow);
    Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THAT(heard, ElementsAre(2));
    // A tap beside the open list only closes it.
    Tap(dropdown);
    // A corner of the screen, away from both the field and its rows.
    ui.Input().Click({50, 50});
    Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THAT(heard, ElementsAre(2));
    // Hiding the dropdown closes its list.
    Tap(dropdown);
    dropdown.GetObject().SetActive(false);
    Step();
    Step();
    // The list is a root object of its own, not a child of the dropdown, so hiding the dropdown
    // does not hide it by itself: it has to be closed.
    EXPECT_EQ(engine.FindRoot("Lista desplegable"), nullptr);
}

TEST_F(ControlsTest, DropdownListClosesInTheFrameItsDropdownGoes) {
    auto& dropdown = MakeControl<Dropdown>("departamento", {600, 100});
    dropdown.AddOptions({"Antioquia", "Boyacá", "Caldas"});
    // Tells whether the dropdown still exists without keeping it. Each round needs it alive, so
    // the way that destroys it must stay last.
    const Ref<Dropdown> alive(dropdown);
    // Each way away, and how to bring it back (the last one cannot).
    const std::pair<std::function<void()>, std::function<void()>> ways[] = {
        {[&] { canvas.GetObject().SetActive(false); }, [&] { canvas.GetObject().SetActive(true); }},
        {[&] { dropdown.SetEnabled(false); }, [&] { dropdown.SetEnabled(true); }},
        {[&] { Object::Destroy(dropdown.GetObject()); }, [] {}},
    };
    for (const auto& [away, back] : ways) {
        ASSERT_TRUE(alive);
        Tap(dropdown);
        // Makes sure that the list was open; otherwise finding none afterwards would prove
        // nothing.
        ASSERT_NE(engine.FindRoot("Lista desplegable"), nullptr);
        away();
        // Exactly one step: the list may not stay on screen for a frame after its dropdown has
        // gone.
        Step();
        EXPECT_EQ(engine.FindRoot("Lista desplegable"), nullptr);
        back();
    }
}

} // namespace
