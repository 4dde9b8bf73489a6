/*
 * Moves a content rectangle under a viewport. Drags, wheel steps, normalized positions and the
 * fling each work out a delta in the viewport's local units and hand it to MoveBy, which clamps
 * it, converts it and raises the event. MoveBy returns the distance really covered: OnDrag adds it
 * up over the frame, Update turns the sum into a velocity and, once the finger is gone, feeds that
 * velocity back as steps.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Below this many units per second a fling has stopped.
constexpr float kStopSpeed = 1;

} // namespace

// ViewRect falls back on this LayoutRect and dereferences it unchecked, so it has to exist before
// anything moves.
void ScrollRect::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }

void ScrollRect::SetContent(LayoutRect* content) { content_ = content; }
void ScrollRect::SetViewport(LayoutRect* viewport) { viewport_ = viewport; }

void ScrollRect::SetMovementType(MovementType type) {
    movementType_ = type;
    MoveBy({});
}

LayoutRect& ScrollRect::ViewRect() const {
    if (LayoutRect* viewport = viewport_.Get()) return *viewport;
    return *GetObject().GetComponent<LayoutRect>();
}

Rect ScrollRect::ContentInView() const {
    const LayoutRect& view = ViewRect();
    const auto corners = content_->GetWorldCorners();
    const Vector2 a = view.WorldToLocal(corners[0]);
    const Vector2 b = view.WorldToLocal(corners[2]);
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vector2 ScrollRect::ClampOffset(const Rect& content) const {
    const Rect view = ViewRect().GetRect();
    Vector2 offset;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal_ : vertical_)) continue;
        // In a viewport from 0 to 100, content of size 40 with pivot 1 starts at 60, so the far
        // edges meet. Longer content at 20 to 320 gets -20; at -250 to 50 it gets +50.
        if (content.size[a] <= view.size[a]) {
            const float pivot = content_->Pivot()[a];
            offset[a] = view.min[a] + (view.size[a] - content.size[a]) * pivot - content.min[a];
        } else if (content.min[a] > view.min[a]) {
            offset[a] = view.min[a] - content.min[a];
        } else if (content.Max()[a] < view.Max()[a]) {
            offset[a] = view.Max()[a] - content.Max()[a];
        }
    }
    return offset;
}

Vector2 ScrollRect::MoveBy(Vector2 delta) {
    LayoutRect* content = content_.Get();
    if (!content) return {};
    Rect moved = ContentInView().Offset(delta);
    if (movementType_ == MovementType::Clamped) delta += ClampOffset(moved);
    // Content already in place stops here, so the clamp after a layout raises no event when
    // nothing has to move.
    if (std::abs(delta.x) < 1e-4f && std::abs(delta.y) < 1e-4f) return {};
    // From the viewport's units to those of the content's parent.
    const Vector2 world = ViewRect().TransformVector(delta);
    const LayoutRect* parent = content->Parent();
    const Vector2 parentScale = parent ? parent->Frame().scale : Vector2{1, 1};
    content->SetAnchoredPosition(content->AnchoredPosition() + world / parentScale);
    onValueChanged_.Invoke(NormalizedPosition());
    return delta;
}

Vector2 ScrollRect::AlongScrollingAxes(Vector2 delta) const {
    return {horizontal_ ? delta.x : 0, vertical_ ? delta.y : 0};
}

void ScrollRect::OnPress() { velocity_ = {}; }

void ScrollRect::OnDrag(const PointerEvent& event) {
    dragging_ = true;
    draggedThisFrame_ += MoveBy(AlongScrollingAxes(event.delta / ViewRect().Frame().scale));
}

void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::Update() {
    const auto dt = static_cast<float>(Engine::Current().DeltaTime());
    // Emptied even when the frame has no length, so that movement is not counted in a later one.
    const Vector2 dragged = std::exchange(draggedThisFrame_, {});
    if (dt <= 0) return;
    // A finger held still feeds in zero speed, so a pause before letting go fades the fling. At dt
    // 0.02 the weight is 0.2: a 10-unit drag means 500 units per second and lifts a speed of 0 to
    // 100.
    if (dragging_ || dragged != Vector2{}) {
        // The finger's speed, smoothed over the last tenth of a second or so; the frame that let
        // go still counts its movement.
        velocity_ += (dragged / dt - velocity_) * std::min(1.0f, dt * 10);
        return;
    }
    if (velocity_ == Vector2{}) return;
    const Vector2 step = velocity_ * dt;
    const Vector2 moved = MoveBy(step);
    for (int a = 0; a < 2; ++a) {
        // An edge stops the fling along that axis.
        if (std::abs(moved[a]) < 0.5f * std::abs(step[a])) velocity_[a] = 0;
    }
    // Raising the rate to dt makes the slowdown independent of the frame rate: 1000 becomes 135
    // after one second.
    velocity_ = velocity_ * std::pow(kDecelerationRate, dt);
    if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) velocity_ = {};
}

void ScrollRect::OnScroll(Vector2 steps) {
    // A step up shows what lies above: the content moves down.
    MoveBy(AlongScrollingAxes(Vector2{steps.x, -steps.y} * scrollSensitivity_));
}

void ScrollRect::AfterLayout() {
    if (movementType_ == MovementType::Clamped) MoveBy({});
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!content_) return {};
    const Rect content = ContentInView();
    const Rect view = ViewRect().GetRect();
    Vector2 position;
    for (int a = 0; a < 2; ++a) {
        const float room = content.size[a] - view.size[a];
        if (room <= 0) position[a] = view.min[a] > content.min[a] ? 1.0f : 0.0f;
        else position[a] = (view.min[a] - content.min[a]) / room;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAlong(Axis::Horizontal, position.x);
    SetNormalizedAlong(Axis::Vertical, position.y);
}

void ScrollRect::SetNormalizedAlong(Axis axis, float value) {
    if (!content_) return;
    const int a = static_cast<int>(axis);
    const Rect content = ContentInView();
    const Rect view = ViewRect().GetRect();
    const float room = content.size[a] - view.size[a];
    Vector2 delta;
    // Solves NormalizedPosition for content.min: with view.min 0, room 200 and value 0.25 it
    // belongs at -50. Values outside 0 to 1 are not cut here; clamped movement pulls them back on
    // a scrolling axis.
    delta[a] = (view.min[a] - value * room) - content.min[a];
    MoveBy(delta);
}

} // namespace engine
