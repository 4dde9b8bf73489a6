// A 1080 x 1920 frame holding a scroll list of 200 rows, each a coloured row with a text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

constexpr int kRows = 200;

// Pointers into a tree that it doesn't own: they dangle once the root is destroyed, so a rebuilt
// list needs a new ListScreen. The labels are in row order, labels[0] being "Personaje número 1".
struct ListScreen {
    Object* root = nullptr;
    std::vector<Label*> labels;
};

// Builds the tree from the canvas down: a masked view, a content column inside it and the rows in
// the column. Callers follow it with ForceUpdate or Frame to have it laid out.
ListScreen BuildList() {
    ListScreen screen;
    Object& root = Object::Create("Catalogo");
    screen.root = &root;
    auto& rootRt = root.AddComponent<LayoutRect>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<ScreenScaler>();
    scaler.SetUiScaleMode(ScreenScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    root.AddComponent<Raycaster>();
    LayoutRect& view = LayoutRect::CreateChild("Lista", rootRt);
    view.Stretch({40, 200});
    view.GetObject().AddComponent<RectMask>();
    view.GetObject().AddComponent<Image>();
    LayoutRect& content = LayoutRect::CreateChild("Contenido", view);
    // Anchored to the view's top edge across its full width, with the pivot at the top too, so the
    // column's top stays in place and it grows downwards when its height changes.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.GetObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(4);
    // Rows keep their preferred height of 120 instead of sharing out spare room. The fitter then
    // makes the content 200 x 120 + 199 x 4 = 24,796 units high, far taller than the screen, so
    // there is something to scroll.
    column.SetChildForceExpandHeight(false);
    content.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < kRows; ++i) {
        LayoutRect& row = LayoutRect::CreateChild("Fila", content);
        row.GetObject().AddComponent<Image>().SetColor(i % 2 ? Color{0.93f, 0.95f, 0.93f, 1} : Color::White());
        row.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
        LayoutRect& text = LayoutRect::CreateChild("Nombre", row);
        text.Stretch({30, 0});
        auto& label = text.GetObject().AddComponent<Label>();
        label.SetFontSize(44);
        label.SetAlignment(Alignment::MiddleLeft);
        label.SetText("Personaje número " + std::to_string(i + 1) + " de la región");
        screen.labels.push_back(&label);
    }
    auto& scroll = view.GetObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetScrollSensitivity(40);
    return screen;
}

// Engine, UI and renderer for one benchmark run. The order of the members matters: ui_ is taken
// from engine_, so engine_ has to be declared first. Nothing here reads ui_ later; its initializer
// is what brings the UI system into the engine.
class ListFrame {
public:
    ListFrame() : engine_(std::make_unique<ManualClock>()) { Screen::Use(DeviceProfile::Plain1080x1920()); }
    Engine& GetEngine() { return engine_; }
    Renderer& GetRenderer() { return renderer_; }

private:
    Engine engine_;
    UiSystem& ui_ = UiSystem::Of(engine_);
    Renderer renderer_;
};

// A freshly built list: every text measured by pango for the first time, laid out, drawn.
void BM_ListFirstLayoutAndDraw(benchmark::State& state) {
    ListFrame frame;
    ListScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        // There is no tree on the first pass. Destroy leaves the removal to FlushDestroys, so the
        // flush has to come before the new list is built, or both could be present in the timed
        // draw.
        if (screen.root) {
            Object::Destroy(*screen.root);
            frame.GetEngine().FlushDestroys();
        }
        screen = BuildList();
        state.ResumeTiming();
        LayoutSystem::ForceUpdate(*screen.root);
        frame.GetRenderer().DrawNow();
    }
}
BENCHMARK(BM_ListFirstLayoutAndDraw)->Unit(benchmark::kMillisecond);

// The same list laid out again and fully drawn, its texts already shaped.
void BM_ListRelayoutAndFullDraw(benchmark::State& state) {
    ListFrame frame;
    ListScreen screen = BuildList();
    // One untimed frame, so that the loop finds the texts already measured.
    frame.GetEngine().Frame();
    for (auto _ : state) {
        LayoutSystem::ForceUpdate(*screen.root);
        frame.GetRenderer().DrawNow();
    }
}
BENCHMARK(BM_ListRelayoutAndFullDraw)->Unit(benchmark::kMillisecond);

// One row's text changes: a frame lays the list out again and draws it.
void BM_ListOneTextChangeFrame(benchmark::State& state) {
    ListFrame frame;
    ListScreen screen = BuildList();
    frame.GetEngine().Frame();
    // Read after the warm-up frame, so that its draw isn't counted.
    const uint64_t before = frame.GetRenderer().DrawnFrames();
    int n = 0;
    for (auto _ : state) {
        // The growing number makes each text differ from the one before, so every frame has a real
        // change to handle.
        screen.labels[3]->SetText("Personaje cambiado " + std::to_string(++n));
        frame.GetEngine().Frame();
    }
    state.counters["drawn/frame"] =
        static_cast<double>(frame.GetRenderer().DrawnFrames() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ListOneTextChangeFrame)->Unit(benchmark::kMillisecond);

// One wheel step down the list a frame, drawn as the renderer does: the list's pixels moved,
// the band that came into view painted; and the same frames painted whole, for comparison.
void ListScrollFrames(benchmark::State& state, bool whole) {
    ListFrame frame;
    ListScreen screen = BuildList();
    // Set before the warm-up frame, so that it is painted in the same way as the measured ones.
    frame.GetRenderer().SetPaintWhole(whole);
    frame.GetEngine().Frame();
    const Vector2 centre = screen.root->GetComponent<LayoutRect>()->WorldRect().Center();
    // 64 bits because a whole frame is 1080 x 1920 = 2,073,600 pixels: a 32-bit int would overflow
    // after about 1,035 of them.
    int64_t painted = 0;
    // Dividing by 40 turns the wheel round every 40 frames: steps 0 to 39 send -1, steps 40 to 79
    // send +1, and step 80 goes down again.
    int step = 0;
    for (auto _ : state) {
        // Down to the end and back up, so every frame scrolls.
        UiSystem::Of(frame.GetEngine()).Input().Wheel(centre, {0, (step++ / 40) % 2 ? 1.0f : -1.0f});
        frame.GetEngine().Frame();
        const FrameDamage& damage = frame.GetRenderer().LastDamage();
        painted += damage.whole ? int64_t{1080} * 1920 : damage.region.Area();
    }
    state.counters["painted px/frame"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
}

void BM_ListScrollFrame(benchmark::State& state) { ListScrollFrames(state, false); }
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMillisecond);

void BM_ListScrollFrameWholeDraw(benchmark::State& state) { ListScrollFrames(state, true); }
BENCHMARK(BM_ListScrollFrameWholeDraw)->Unit(benchmark::kMillisecond);

// Nothing changes: the frame draws nothing.
void BM_ListIdleFrame(benchmark::State& state) {
    ListFrame frame;
    ListScreen screen = BuildList();
    frame.GetEngine().Frame();
    const uint64_t before = frame.GetRenderer().DrawnFrames();
    for (auto _ : state) frame.GetEngine().Frame();
    // A total, not a mean per frame, so even one draw among thousands of idle frames shows up.
    state.counters["drawn"] = static_cast<double>(frame.GetRenderer().DrawnFrames() - before);
}
BENCHMARK(BM_ListIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
