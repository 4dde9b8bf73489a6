/*
 * Works out where a rectangle lies from its anchors, pivot, anchored position and size delta, all
 * measured against the parent's rectangle. Frame climbs the parent chain to the screen and
 * computes every level afresh, so a read reflects the fields as they are now. Setters store a
 * value only when it differs, then raise a visual change, and those that can alter a size also
 * mark the layout dirty. The driven setters leave the layout mark out.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

// The result tells the caller whether anything has to be announced, so writing the same value
// again costs no redraw and no layout.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void RectTransform::Changed() {
    VisualChanges::Raise();
    LayoutSystem::MarkDirty(GetObject());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (Assign(anchorMin_, value)) Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (Assign(anchorMax_, value)) Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    if (Assign(pivot_, value)) Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (Assign(sizeDelta_, value)) Changed();
}

// Moving or scaling a rectangle changes no size that a layout reads, so only the picture
// changes.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (Assign(anchoredPosition_, value)) VisualChanges::Raise();
}

void RectTransform::SetLocalScale(Vector2 value) {
    if (Assign(localScale_, value)) VisualChanges::Raise();
}

// Moves the min edge and leaves the max edge in place. With pivot 0.5 and a shift of 10 the size
// drops by 10 and the position rises by 5: the min edge moves 5 + 5 = 10, the max edge 5 - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - OffsetMin();
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchoredPosition_ + shift * (Vector2{1, 1} - pivot_));
}

// The mirror case, where the min edge stays. With pivot 0.25 and a shift of 8 the size grows by 8
// and the position by 2, just what the pivot's share of the growth takes from the min side.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(anchoredPosition_ + shift * pivot_);
}

// A size is the anchors' span of the parent plus the size delta, so the span is taken off first.
// With a parent of 400, anchors at 0.25 and 0.75 and a wanted size of 250, the delta is 250 - 200
// = 50. The other axis keeps its delta.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = Parent();
    const float parentSize = (parent ? parent->GetRect() : ScreenFrame().rect).size[a];
    Vector2 delta = sizeDelta_;
    delta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

// Raises the visual change alone, so a layout that writes its results here does not ask for
// another layout.
void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    bool changed = Assign(anchorMin_, anchorMin);
    // `|=` and not `||`: every field has to be assigned, even once a change is known.
    changed |= Assign(anchorMax_, anchorMax);
    changed |= Assign(anchoredPosition_, anchoredPosition);
    changed |= Assign(sizeDelta_, sizeDelta);
    if (changed) VisualChanges::Raise();
}

void RectTransform::SetDrivenScale(Vector2 scale) {
    if (Assign(localScale_, scale)) VisualChanges::Raise();
}

RectFrame RectTransform::ScreenFrame() {
    const Screen& screen = Screen::Current();
    RectFrame frame;
    frame.rect = {{0, 0}, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
    return frame;
}

// In a parent of width 800 starting at 0, with both anchors and the pivot at 0.5, position 20 and
// size delta 100, the anchors meet at 400, the size is 100 and the pivot point lies at 420.
RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    const Rect& p = parent.rect;
    const Vector2 a0 = p.min + anchorMin_ * p.size;
    const Vector2 a1 = p.min + anchorMax_ * p.size;
    const Vector2 size = (a1 - a0) + sizeDelta_;
    const Vector2 pivotPoint = a0 + (a1 - a0) * pivot_ + anchoredPosition_;
    RectFrame frame;
    // Local space has its zero at the pivot, so a width of 100 with pivot 0.5 runs from -50 to 50.
    frame.rect = {-(pivot_ * size), size};
    frame.scale = parent.scale * localScale_;
    frame.origin = parent.ToWorld(pivotPoint);
    return frame;
}

// Recursion ends at the first object whose direct parent has no RectTransform; that one is laid
// out against the screen.
RectFrame RectTransform::Frame() const {
    const RectTransform* parent = Parent();
    return FrameIn(parent ? parent->Frame() : ScreenFrame());
}

// Goes round the rectangle from its min corner, so entries 0 and 2 are opposite corners.
std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const RectFrame frame = Frame();
    const Rect& r = frame.rect;
    return {frame.ToWorld(r.min), frame.ToWorld({r.min.x, r.Max().y}), frame.ToWorld(r.Max()),
            frame.ToWorld({r.Max().x, r.min.y})};
}

Vector2 RectTransform::LocalPosition() const {
    const RectTransform* parent = Parent();
    const RectFrame parentFrame = parent ? parent->Frame() : ScreenFrame();
    return parentFrame.ToLocal(FrameIn(parentFrame).origin);
}

// Shifts the anchored position by the distance still to go, in the parent's units. If the pivot is
// at 420 there and should be at 450, a position of 20 becomes 50; anchors and size stay.
void RectTransform::SetWorldPosition(Vector2 world) {
    const RectTransform* parent = Parent();
    const RectFrame parentFrame = parent ? parent->Frame() : ScreenFrame();
    const Vector2 current = parentFrame.ToLocal(FrameIn(parentFrame).origin);
    SetAnchoredPosition(anchoredPosition_ + parentFrame.ToLocal(world) - current);
}

RectTransform* RectTransform::Parent() const {
    Object* parent = GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorldPosition) {
    SetParent(parent ? &parent->GetObject() : nullptr, keepWorldPosition);
}

void RectTransform::SetParent(Object* parent, bool keepWorldPosition) {
    // Has to be read before the object moves, since a frame depends on the parent chain.
    const RectFrame before = Frame();
    GetObject().SetParent(parent);
    if (!keepWorldPosition) return;
    // Same world scale, so the same local size; then the pivot goes back where it was.
    const RectTransform* newParent = Parent();
    const RectFrame parentFrame = newParent ? newParent->Frame() : ScreenFrame();
    // A world scale of 2 under a new parent of scale 4 needs a local scale of 0.5.
    SetLocalScale(before.scale / parentFrame.scale);
    const Vector2 anchorSpan = (anchorMax_ - anchorMin_) * parentFrame.rect.size;
    SetSizeDelta(before.rect.size - anchorSpan);
    SetWorldPosition(before.origin);
}

size_t RectTransform::ChildCount() const { return GetObject().ChildCount(); }

// Indexes count child objects, with or without a RectTransform, so the result can be null.
RectTransform* RectTransform::Child(size_t index) const {
    return GetObject().Child(index).GetComponent<RectTransform>();
}

size_t RectTransform::SiblingIndex() const { return GetObject().SiblingIndex(); }

void RectTransform::SetSiblingIndex(size_t index) { GetObject().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { GetObject().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { GetObject().SetAsLastSibling(); }

void RectTransform::OnEnable() { Changed(); }
void RectTransform::OnDisable() { Changed(); }
void RectTransform::OnHierarchyChanged() { Changed(); }
void RectTransform::OnChildrenChanged() { Changed(); }

} // namespace engine
