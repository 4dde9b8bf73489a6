/*
 * Works out where a rectangle is from its anchors, pivot, offsets and scale. Frames are not
 * cached: Frame climbs the parent chain on each call, and FrameIn does the arithmetic for one
 * level. The offset, size and world position setters solve those equations backwards and write
 * through the plain setters, so they signal changes the same way. Changes that can alter a size
 * also queue the tree for layout, while moves, scales and driven values only ask for a redraw.
 */
#include "engine/ui/LayoutRect.h"

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void LayoutRect::Changed() {
    VisualChanges::Raise();
    // This only queues the tree, so a size read straight after a setter does not yet include what
    // groups and fitters will make of the change.
    LayoutSystem::MarkDirty(GetObject());
}

void LayoutRect::SetAnchorMin(Vector2 value) {
    if (AssignIfDifferent(anchorMin_, value)) Changed();
}

void LayoutRect::SetAnchorMax(Vector2 value) {
    if (AssignIfDifferent(anchorMax_, value)) Changed();
}

void LayoutRect::SetPivot(Vector2 value) {
    // The anchored position stays, so the rectangle itself shifts: with both anchors equal and
    // width 100, going from pivot 0.5 to 0 moves it right by 50.
    if (AssignIfDifferent(pivot_, value)) Changed();
}

void LayoutRect::SetSizeDelta(Vector2 value) {
    if (AssignIfDifferent(sizeDelta_, value)) Changed();
}

// Moving or scaling a rectangle changes no size that a layout reads, so only the picture
// changes.
void LayoutRect::SetAnchoredPosition(Vector2 value) {
    if (AssignIfDifferent(anchoredPosition_, value)) VisualChanges::Raise();
}

void LayoutRect::SetLocalScale(Vector2 value) {
    if (AssignIfDifferent(localScale_, value)) VisualChanges::Raise();
}

void LayoutRect::SetOffsetMin(Vector2 value) {
    // Taken before either write, since OffsetMin reads both fields. With pivot 0.5, position 0 and
    // size delta 100, offsetMin is -50; setting -30 gives shift 20, size delta 80 and position 10,
    // and offsetMax stays 50.
    const Vector2 shift = value - OffsetMin();
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchoredPosition_ + shift * (Vector2{1, 1} - pivot_));
}

void LayoutRect::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    SetSizeDelta(sizeDelta_ + shift);
    // The pivot's share of the growth moves the position, which cancels the lower-left edge's
    // movement.
    SetAnchoredPosition(anchoredPosition_ + shift * pivot_);
}

void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const LayoutRect* parent = Parent();
    const float parentSize = (parent ? parent->GetRect() : ScreenFrame().rect).size[a];
    Vector2 delta = sizeDelta_;
    // With a parent 800 wide and anchors 0.25 and 0.75 the span is 400, so size 500 needs a delta
    // of 100; a size below the span gives a negative delta.
    delta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

void LayoutRect::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Each assignment is its own statement, so all four values are stored even when the first
    // already differs.
    bool changed = AssignIfDifferent(anchorMin_, anchorMin);
    changed |= AssignIfDifferent(anchorMax_, anchorMax);
    changed |= AssignIfDifferent(anchoredPosition_, anchoredPosition);
    changed |= AssignIfDifferent(sizeDelta_, sizeDelta);
    if (changed) VisualChanges::Raise();
}

void LayoutRect::SetDrivenScale(Vector2 scale) {
    if (AssignIfDifferent(localScale_, scale)) VisualChanges::Raise();
}

RectFrame LayoutRect::ScreenFrame() {
    const Screen& screen = Screen::Current();
    RectFrame frame;
    frame.rect = {{0, 0}, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
    // Scale 1 and origin 0 make local and world coordinates equal here, which ends the climb in
    // Frame.
    return frame;
}

RectFrame LayoutRect::FrameIn(const RectFrame& parent) const {
    const Rect& p = parent.rect;
    const Vector2 a0 = p.min + anchorMin_ * p.size;
    const Vector2 a1 = p.min + anchorMax_ * p.size;
    const Vector2 size = (a1 - a0) + sizeDelta_;
    // Neither size delta nor scale enters the pivot point, so resizing grows the rectangle around
    // its pivot. With parent min -400 and size 800, both anchors 0.5 and position 0 put it at 0;
    // size delta 100 and pivot 0.5 then give a local rect from -50 to 50.
    const Vector2 pivotPoint = a0 + (a1 - a0) * pivot_ + anchoredPosition_;
    RectFrame frame;
    frame.rect = {-(pivot_ * size), size};
    frame.scale = parent.scale * localScale_;
    frame.origin = parent.ToWorld(pivotPoint);
    return frame;
}

RectFrame LayoutRect::Frame() const {
    const LayoutRect* parent = Parent();
    return FrameIn(parent ? parent->Frame() : ScreenFrame());
}

std::array<Vector2, 4> LayoutRect::GetWorldCorners() const {
    const RectFrame frame = Frame();
    const Rect& r = frame.rect;
    return {frame.ToWorld(r.min), frame.ToWorld({r.min.x, r.Max().y}), frame.ToWorld(r.Max()),
            frame.ToWorld({r.Max().x, r.min.y})};
}

Vector2 LayoutRect::LocalPosition() const {
    const LayoutRect* parent = Parent();
    const RectFrame parentFrame = parent ? parent->Frame() : ScreenFrame();
    return parentFrame.ToLocal(FrameIn(parentFrame).origin);
}

void LayoutRect::SetWorldPosition(Vector2 world) {
    const LayoutRect* parent = Parent();
    const RectFrame parentFrame = parent ? parent->Frame() : ScreenFrame();
    const Vector2 current = parentFrame.ToLocal(FrameIn(parentFrame).origin);
    // The pivot moves one for one with the anchored position in the parent's space, so adding the
    // difference is enough: under a parent scale of 2, a move of 30 pixels adds 15.
    SetAnchoredPosition(anchoredPosition_ + parentFrame.ToLocal(world) - current);
}

LayoutRect* LayoutRect::Parent() const {
    Object* parent = GetObject().Parent();
    // Only the direct parent counts; a rectangle further up is not looked for.
    return parent ? parent->GetComponent<LayoutRect>() : nullptr;
}

void LayoutRect::SetParent(LayoutRect* parent, bool keepWorldPosition) {
    SetParent(parent ? &parent->GetObject() : nullptr, keepWorldPosition);
}

void LayoutRect::SetParent(Object* parent, bool keepWorldPosition) {
    // Must be read before the move, as Frame follows the current parent.
    const RectFrame before = Frame();
    GetObject().SetParent(parent);
    if (!keepWorldPosition) return;
    // Same world scale, so the same local size; then the pivot goes back where it was.
    const LayoutRect* newParent = Parent();
    const RectFrame parentFrame = newParent ? newParent->Frame() : ScreenFrame();
    // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
    SetLocalScale(before.scale / parentFrame.scale);
    const Vector2 anchorSpan = (anchorMax_ - anchorMin_) * parentFrame.rect.size;
    SetSizeDelta(before.rect.size - anchorSpan);
    SetWorldPosition(before.origin);
}

size_t LayoutRect::ChildCount() const { return GetObject().ChildCount(); }

LayoutRect* LayoutRect::Child(size_t index) const {
    return GetObject().Child(index).GetComponent<LayoutRect>();
}

LayoutRect& LayoutRect::CreateChild(const std::string& name, LayoutRect& parent) {
    return Object::Create(name, &parent.GetObject()).AddComponent<LayoutRect>();
}

void LayoutRect::Stretch(Vector2 inset) {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetOffsetMin(inset);
    // Negated because offsetMax points outwards from the upper-right anchor corner: an inset of 10
    // in a parent 800 wide gives size delta -20 and width 780.
    SetOffsetMax(-inset);
}

size_t LayoutRect::SiblingIndex() const { return GetObject().SiblingIndex(); }

void LayoutRect::SetSiblingIndex(size_t index) { GetObject().SetSiblingIndex(index); }
void LayoutRect::SetAsFirstSibling() { GetObject().SetAsFirstSibling(); }
void LayoutRect::SetAsLastSibling() { GetObject().SetAsLastSibling(); }

// Showing, hiding or moving a rectangle can change what a parent group adds up, so these hooks
// queue a layout too.
void LayoutRect::OnEnable() { Changed(); }
void LayoutRect::OnDisable() { Changed(); }
void LayoutRect::OnHierarchyChanged() { Changed(); }
void LayoutRect::OnChildrenChanged() { Changed(); }

} // namespace engine
