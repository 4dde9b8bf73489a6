#pragma once

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum (0 and 1 unless set), chosen by touching or dragging
// along the slider. The fill rectangle stretches from the start to the value, the handle sits at
// the value; both are placed by their anchors within their parent. Value-changed listeners
// hear only real changes.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value as a fraction of the way from the minimum to the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    LayoutRect* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(LayoutRect* fill);
    LayoutRect* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(LayoutRect* handle);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEvent& event) override;
    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override { FollowPointer(event.position); }

private:
    float Clamped(float value) const;
    void Assign(float value, bool notify);
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    int AxisIndex() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<LayoutRect> fillRect_;
    Ref<LayoutRect> handleRect_;
    Event<float> onValueChanged_;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<Slider::Direction> = static_cast<long long>(Slider::Direction::TopToBottom);

} // namespace engine
