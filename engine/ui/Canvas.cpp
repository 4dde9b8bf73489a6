/*
 * Keeps each root canvas as large as the screen and supplies the order in which root canvases are
 * drawn. Canvases register themselves in a list held by the current UiSystem on Awake and leave it
 * on destruction. Refresh fits a root's rectangle to the screen and reports whether anything
 * changed, and its callers then mark the layout dirty. An enabled canvas among the ancestors makes
 * a canvas nested, and nested ones are neither fitted nor listed for drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void Canvas::Awake() {
    GetObject().GetOrAddComponent<LayoutRect>();
    UiSystem& ui = UiSystem::Current();
    // A growing number per canvas, used to break ties between equal sorting orders.
    creationOrder_ = ++ui.canvasesCreated_;
    ui.canvases_.emplace_back(this);
}

void Canvas::OnEnable() {
    if (Refresh()) LayoutSystem::MarkDirty(GetObject());
    VisualChanges::Raise();
}

void Canvas::OnDisable() { VisualChanges::Raise(); }

void Canvas::OnDestroy() {
    std::erase_if(UiSystem::Current().canvases_, [this](const Ref<Canvas>& c) { return !c || c == this; });
}

const std::vector<Ref<Canvas>>& Canvas::All() {
    // This is the live list, not a copy: creating or destroying a canvas while walking it can
    // invalidate the iterators.
    std::vector<Ref<Canvas>>& all = UiSystem::Current().canvases_;
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    return all;
}

void Canvas::SetSortingOrder(int order) {
    if (AssignIfDifferent(sortingOrder_, order)) VisualChanges::Raise();
}

LayoutRect& Canvas::OwnRect() const { return *GetObject().GetComponent<LayoutRect>(); }

float Canvas::ScaleFactor() const {
    const auto* scaler = GetObject().GetComponent<ScreenScaler>();
    // Without an enabled scaler one canvas unit is one pixel.
    if (!scaler || !scaler->Enabled()) return 1;
    const Screen& screen = Screen::Current();
    return scaler->ScaleFor({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

bool Canvas::IsRootCanvas() const {
    for (const Object* o = GetObject().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootOf(const Object& object) {
    // The walk does not stop at the first canvas: each enabled one further up overwrites the
    // result, so the outermost wins. It stays null outside any enabled canvas.
    Canvas* root = nullptr;
    for (const Object* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

bool Canvas::Refresh() {
    if (!IsRootCanvas()) return false;
    LayoutRect& rt = OwnRect();
    const Screen& screen = Screen::Current();
    const Vector2 pixels{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    const float scale = ScaleFactor();
    const Vector2 size = rt.FrameIn(LayoutRect::ScreenFrame()).rect.size;
    // On a 1080x1920 screen with scale 2 the canvas must measure 540x960 units, be scaled by 2 and
    // sit at (540, 960), the screen's centre.
    const bool moved = size != pixels / scale || rt.LocalScale() != Vector2{scale, scale} ||
                       rt.Pivot() != Vector2{0.5f, 0.5f} || rt.AnchoredPosition() != pixels * 0.5f;
    // Leaving here when all is in place avoids a redraw and a new layout on every refresh.
    if (!moved) return false;
    rt.pivot_ = {0.5f, 0.5f};
    rt.SetDriven({0, 0}, {0, 0}, pixels * 0.5f, pixels / scale);
    rt.SetDrivenScale({scale, scale});
    VisualChanges::Raise();
    return true;
}

void Canvas::RefreshAll() {
    for (const Ref<Canvas>& canvas : All())
        if (canvas->GetObject().ActiveInHierarchy() && canvas->Refresh()) LayoutSystem::MarkDirty(canvas->GetObject());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : All()) {
        Canvas* canvas = ref.Get();
        if (canvas->Enabled() && canvas->GetObject().ActiveInHierarchy() &&
            !canvas->GetObject().IsPendingDestroy() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    }
    // std::sort is not stable, so the creation order settles ties: of two canvases with equal
    // sorting order, the one created first comes first.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->creationOrder_ < b->creationOrder_;
    });
    return roots;
}

} // namespace engine
