#pragma once

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/LayoutListener.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// A view that moves its content under a viewport when dragged or scrolled with the wheel.
// Clamped movement keeps the content covering the viewport (a content smaller than the viewport
// sits where its pivot puts it: top for a pivot at the top); unrestricted lets it go anywhere.
// The normalized position runs from 0 (left, bottom) to 1 (right, top).
//
// A drag let go while moving flings the content on: it keeps the finger's speed of the last
// frames and slows down by kDecelerationRate each second, stopping at an edge or on a new press.
class ScrollRect : public Component, public LayoutListener {
public:
    enum class MovementType { Unrestricted, Clamped };

    LayoutRect* Content() const { return content_.Get(); }
    void SetContent(LayoutRect* content);
    // Null: the scroll view's own rectangle.
    LayoutRect* Viewport() const { return viewport_.Get(); }
    void SetViewport(LayoutRect* viewport);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type);
    // Layout units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedAlong(Axis::Horizontal, x); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedAlong(Axis::Vertical, y); }
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }

    // The speed that remains after one second of a fling, as a fraction.
    static constexpr float kDecelerationRate = 0.135f;

    // Input from UiInput. Drag deltas are screen pixels; wheel steps are positive upwards (and to
    // the right), which brings the start of the content into view. A press stops a fling.
    void OnPress();
    void OnDrag(const PointerEvent& event);
    void OnEndDrag();
    void OnScroll(Vector2 steps);
    // The fling's speed, in the viewport's units per second.
    Vector2 Velocity() const { return velocity_; }

    void AfterLayout() override;

protected:
    void Awake() override;
    void Update() override;

private:
    LayoutRect& ViewRect() const;
    // The content's rectangle in the viewport's local space.
    Rect ContentInView() const;
    // Moves the content by `delta` of the viewport's local units, clamped if so set; what it
    // moved.
    Vector2 MoveBy(Vector2 delta);
    Vector2 AlongScrollingAxes(Vector2 delta) const;
    Vector2 ClampOffset(const Rect& content) const;
    void SetNormalizedAlong(Axis axis, float value);

    Ref<LayoutRect> content_;
    Ref<LayoutRect> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    float scrollSensitivity_ = 1;
    bool dragging_ = false;
    Vector2 draggedThisFrame_;
    Vector2 velocity_;
    Event<Vector2> onValueChanged_;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<ScrollRect::MovementType> = static_cast<long long>(ScrollRect::MovementType::Clamped);

} // namespace engine
