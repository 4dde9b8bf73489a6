#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutListener.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutSystem::MarkDirty(Object& object) {
    Object& root = object.Root();
    std::vector<Ref<Object>>& pending = UiSystem::Current().pendingLayouts_;
    const bool queued = std::any_of(pending.begin(), pending.end(), [&](const Ref<Object>& r) { return r == &root; });
    if (!queued) pending.emplace_back(root);
}

void LayoutSystem::RunPending() {
    std::vector<Ref<Object>> batch;
    batch.swap(UiSystem::Current().pendingLayouts_);
    std::vector<Object*> done;
    for (const Ref<Object>& ref : batch) {
        Object* object = ref.Get();
        if (!object || object->IsPendingDestroy()) continue;
        // A tree marked as a root may have been moved under another one since.
        Object& root = object->Root();
        if (std::find(done.begin(), done.end(), &root) != done.end()) continue;
        done.push_back(&root);
        LayOut(root);
    }
}

void LayoutSystem::ForceUpdate(LayoutRect& rt) { ForceUpdate(rt.GetObject()); }

void LayoutSystem::ForceUpdate(Object& object) {
    Object& root = object.Root();
    std::erase_if(UiSystem::Current().pendingLayouts_, [&](const Ref<Object>& r) { return !r || r == &root; });
    LayOut(root);
}

void LayoutSystem::LayOut(Object& root) {
    if (auto* canvas = root.GetComponent<Canvas>()) canvas->Refresh();
    LayoutPass pass;
    Walk(root, LayoutRect::ScreenFrame(), Axis::Horizontal, pass);
    Walk(root, LayoutRect::ScreenFrame(), Axis::Vertical, pass);
    ++UiSystem::Current().treesLaidOut_;
}

uint64_t LayoutSystem::TreesLaidOut() { return UiSystem::Current().treesLaidOut_; }

void LayoutSystem::Walk(Object& object, const RectFrame& parentFrame, Axis axis, LayoutPass& pass) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
    auto* rt = object.GetComponent<LayoutRect>();
    if (!rt) {
        // Children of an object without a layout rectangle lay out against the screen.
        for (size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), LayoutRect::ScreenFrame(), axis, pass);
        return;
    }
    if (auto* fitter = object.GetComponent<SizeFitter>(); fitter && fitter->Enabled())
        fitter->Fit(axis, pass, parentFrame.rect);
    // Read after the fitter, which may have just resized this rectangle.
    const RectFrame frame = rt->FrameIn(parentFrame);
    if (axis == Axis::Horizontal) pass.RecordWidth(*rt, frame.rect.size.x);
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
        group->SetLayout(axis, pass, frame.rect);
    for (size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), frame, axis, pass);
    // Listeners wait for the vertical walk and run after the children's, so inner ones act before
    // outer ones.
    if (axis != Axis::Vertical) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* listener = dynamic_cast<LayoutListener*>(&component); listener && component.Enabled())
            listener->AfterLayout();
    }
}

} // namespace engine
