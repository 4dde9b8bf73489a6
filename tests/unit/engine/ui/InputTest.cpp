// Touches: which graphic a touch lands on, which control acts, and scroll drags.
#include <gmock/gmock.h>

#include "tests/support/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class InputTest : public UiFixture {
protected:
    struct Counted {
        Button* button;
        int clicks = 0;
    };

    // A button of `size` centred on its parent, counting its clicks.
    Counted& MakeButton(const std::string& name, LayoutRect& parent, Vector2 size, Vector2 position = {}) {
        LayoutRect& rt = Child(name, parent);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        rt.GetObject().AddComponent<Image>();
        auto& counted = buttons_.emplace_back(std::make_unique<Counted>());
        counted->button = &rt.GetObject().AddComponent<Button>();
        counted->button->OnClick().AddListener(*counted->button, [c = counted.get()] { ++c->clicks; });
        return *counted;
    }

    // A scroll list of `count` buttons on a new canvas, counting their clicks in `rows`.
    ScrollList MakeRows(int count, std::vector<Counted*>& rows) {
        LayoutRect& canvas = MakeCanvas("Pantalla", 0);
        return MakeScrollList(canvas, count, [&](LayoutRect& content, int i) {
            Counted& row = MakeButton("fila" + std::to_string(i), content, {400, 100});
            row.button->GetObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
            rows.push_back(&row);
        });
    }

    void ClickAt(Vector2 point) {
        ui.Input().Click(point);
        Step();
    }

    const Vector2 centre{540, 960};
    std::vector<std::unique_ptr<Counted>> buttons_;
};

TEST_F(InputTest, HighestSortingOrderTakesTheTouch) {
    // Created out of order on purpose: drawing order is by sorting order, not creation.
    Counted& at950 = MakeButton("terminos", MakeCanvas("TerminosCondiciones", 950), {400, 400});
    Counted& at500 = MakeButton("verificar", MakeCanvas("VerificarCorreo", 500), {400, 400});
    Counted& at1000 = MakeButton("aviso", MakeCanvas("Aviso", 1000), {400, 400});
    Counted& at900 = MakeButton("escuchar", MakeCanvas("ControlVoz", 900), {400, 400});
    Counted* expected[] = {&at1000, &at950, &at900, &at500};
    for (Counted* top : expected) {
        ClickAt(centre);
        for (Counted* c : expected) EXPECT_EQ(c->clicks, c == top ? 1 : 0) << c->button->GetObject().Name();
        top->clicks = 0;
        // Inactive objects are never hit: the next canvas down gets the touch.
        top->button->GetObject().Root().SetActive(false);
    }
    ClickAt(centre);
    EXPECT_EQ(UiRaycast::TopmostAt(centre), nullptr);
}

TEST_F(InputTest, ABackdropSwallowsTouchesMeantForWhatLiesUnder) {
    Counted& below = MakeButton("entrar", MakeCanvas("Pantalla", 0), {400, 400});
    LayoutRect& dialog = MakeCanvas("Aviso", 1000);
    LayoutRect& backdrop = Child("Fondo", dialog);
    Stretch(backdrop);
    backdrop.GetObject().AddComponent<Image>().SetColor({0, 0, 0, 0.65f});
    ClickAt(centre);
    EXPECT_EQ(below.clicks, 0);
    // A graphic that is not a raycast target lets touches through.
    backdrop.GetObject().GetComponent<Image>()->SetRaycastTarget(false);
    ClickAt(centre);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(InputTest, TheNearestControlUpTheChainActsAndOnlyWhenInteractable) {
    LayoutRect& canvas = MakeCanvas("Pantalla", 0);
    Counted& outer = MakeButton("exterior", canvas, {600, 600});
    LayoutRect& outerRt = *outer.button->GetObject().GetComponent<LayoutRect>();
    // A picture inside the button, with no control of its own: the button takes its touches.
    LayoutRect& icon = Child("icono", outerRt);
    icon.SetSizeDelta({200, 200});
    icon.GetObject().AddComponent<Image>();
    ClickAt(centre);
    EXPECT_EQ(outer.clicks, 1);

    Counted& inner = MakeButton("interior", icon, {100, 100});
    ClickAt(centre);
    EXPECT_EQ(inner.clicks, 1);
    EXPECT_EQ(outer.clicks, 1);

    // A control that cannot be used keeps the touch and does nothing with it.
    inner.button->SetInteractable(false);
    ClickAt(centre);
    EXPECT_EQ(inner.clicks, 1);
    EXPECT_EQ(outer.clicks, 1);

    inner.button->GetObject().SetActive(false);
    ClickAt(centre);
    EXPECT_EQ(outer.clicks, 2);
}

TEST_F(InputTest, MasksClipWhereTheirChildrenCanBeTouched) {
    LayoutRect& canvas = MakeCanvas("Pantalla", 0);
    LayoutRect& backdrop = Child("fondo", canvas);
    Stretch(backdrop);
    backdrop.GetObject().AddComponent<Image>();
    auto& backdropButton = backdrop.GetObject().AddComponent<Button>();
    int backdropClicks = 0;
    backdropButton.OnClick().AddListener(backdropButton, [&] { ++backdropClicks; });
    LayoutRect& view = Child("vista", canvas);
    view.SetSizeDelta({400, 400});
    view.GetObject().AddComponent<RectMask>();
    Counted& tall = MakeButton("fila", view, {400, 800});

    ClickAt(centre + Vector2{0, 300});  // on the row, but outside the mask
    EXPECT_EQ(tall.clicks, 0);
    EXPECT_EQ(backdropClicks, 1);
    ClickAt(centre + Vector2{0, 150});
    EXPECT_EQ(tall.clicks, 1);
    EXPECT_EQ(backdropClicks, 1);
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    LayoutRect& canvas = MakeCanvas("Pantalla", 0);
    Counted& a = MakeButton("a", canvas, {200, 200}, {-300, 0});
    Counted& b = MakeButton("b", canvas, {200, 200}, {300, 0});
    const Vector2 onA = centre + Vector2{-300, 0};
    const Vector2 onB = centre + Vector2{300, 0};
    ui.Input().Press(onA);
    ui.Input().Release(onB);
    Step();
    EXPECT_EQ(a.clicks + b.clicks, 0);
    ui.Input().Press(onA);
    ui.Input().Move(onA + Vector2{5, 5});  // small moves are still a tap
    ui.Input().Release(onA + Vector2{5, 5});
    Step();
    EXPECT_EQ(a.clicks, 1);
    // Pressed state tints the target graphic while the finger is down.
    ui.Input().Press(onB);
    Step();
    EXPECT_TRUE(b.button->IsPressed());
    EXPECT_EQ(b.button->TargetGraphic()->Tint(), b.button->Colors().pressedColor);
    ui.Input().Release(onB);
    Step();
    EXPECT_EQ(b.button->TargetGraphic()->Tint(), Color::White());
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(InputTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    std::vector<Counted*> rows;
    const ScrollList list = MakeRows(10, rows);
    LayoutRect& content = *list.content;
    ScrollRect& scroll = *list.scroll;
    scroll.SetScrollSensitivity(30);
    Step();
    ASSERT_EQ(content.GetRect().size.y, 1000);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);

    // The first row sits at the top of the view; drag it 150 up.
    const Vector2 onFirstRow = centre + Vector2{0, 150};
    ui.Input().Press(onFirstRow);
    ui.Input().Move(onFirstRow + Vector2{0, 60});
    ui.Input().Move(onFirstRow + Vector2{0, 150});
    ui.Input().Release(onFirstRow + Vector2{0, 150});
    Step();
    EXPECT_EQ(rows[0]->clicks, 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 150);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - 150.0f / 600, 1e-5f);

    // The wheel moves by the sensitivity; the content never leaves the view.
    ui.Input().Wheel(centre, {0, -2});
    Step();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 210);
    ui.Input().Wheel(centre, {0, -100});
    Step();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);

    // A tap still clicks the row under it.
    ClickAt(onFirstRow);
    EXPECT_EQ(rows[0]->clicks, 1);

    // A shorter list is clamped back into view once it is laid out again.
    scroll.SetVerticalNormalizedPosition(0);
    for (int i = 3; i < 10; ++i) rows[i]->button->GetObject().SetActive(false);
    Step();
    EXPECT_EQ(content.GetRect().size.y, 300);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
}

TEST_F(InputTest, ADragLetGoWhileMovingFlingsTheListOnUntilItSlowsDownOrIsTouched) {
    std::vector<Counted*> rows;
    const ScrollList list = MakeRows(20, rows);
    Step();
    const Vector2 onFirstRow = centre + Vector2{0, 150};
    const auto moveUp = [&](int frames, float perFrame) {
        for (int i = 1; i <= frames; ++i) {
            ui.Input().Move(onFirstRow + Vector2{0, 20 + perFrame * static_cast<float>(i)});
            StepFrame();
        }
    };
    ui.Input().Press(onFirstRow);
    StepFrame();
    moveUp(6, 20);  // 1,200 a second
    ui.Input().Release(onFirstRow + Vector2{0, 140});
    StepFrame();
    EXPECT_EQ(rows[0]->clicks, 0);
    const float letGo = list.content->AnchoredPosition().y;
    EXPECT_GT(list.scroll->Velocity().y, 500);

    // It goes on in the finger's direction, each frame less far, and stops on a touch.
    float last = letGo, lastStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        StepFrame();
        const float step = list.content->AnchoredPosition().y - last;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, lastStep) << "frame " << i;
        last += step;
        lastStep = step;
    }
    EXPECT_GT(last - letGo, 150);
    ui.Input().Press(centre);
    StepFrame();
    const float stopped = list.content->AnchoredPosition().y;
    ui.Input().Release(centre);
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, stopped);

    // Left alone, a fling slows to a stop; at the end of the list it stops there.
    ui.Input().Press(onFirstRow);
    StepFrame();
    moveUp(6, 60);
    ui.Input().Release(onFirstRow + Vector2{0, 380});
    for (int i = 0; i < 600 && list.scroll->Velocity() != Vector2{}; ++i) StepFrame();
    EXPECT_EQ(list.scroll->Velocity(), Vector2{});
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 0);

    // A drag held still before it is let go does not fling.
    list.scroll->SetVerticalNormalizedPosition(1);
    ui.Input().Press(onFirstRow);
    StepFrame();
    moveUp(6, 20);
    for (int i = 0; i < 60; ++i) StepFrame();
    const float held = list.content->AnchoredPosition().y;
    ui.Input().Release(onFirstRow + Vector2{0, 140});
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_NEAR(list.content->AnchoredPosition().y, held, 1);
}

TEST_F(InputTest, TopLeftPixelsAreConvertedOnce) {
    EXPECT_EQ(UiInput::FromTopLeft({10, 20}), (Vector2{10, 1900}));
    Screen::Use(DeviceProfile::Notch1080x2400());
    EXPECT_EQ(UiInput::FromTopLeft({0, 2400}), (Vector2{0, 0}));
}

} // namespace
