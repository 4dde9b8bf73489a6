/*
 * Keeps a value within its range and turns it into anchor positions for a fill and a handle. Value
 * setters and pointer input funnel into Assign, which clamps, stops when nothing changed, moves
 * the visuals and only then tells listeners. A pointer goes the opposite way to the visuals:
 * screen point, fraction of the track, value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"

namespace engine {

float Slider::Clamped(float value) const {
    // std::clamp is undefined when its low bound exceeds its high one, so the ends are sorted
    // first and a range running from 10 down to 0 works too.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Assign(float value, bool notify) {
    value = Clamped(value);
    if (!AssignIfDifferent(value_, value)) return;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Assign(value, true); }
void Slider::SetValueWithoutNotify(float value) { Assign(value, false); }

void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
    // SetValue stops early when the value still fits, yet its fraction has moved: 5 is at 0.5 in 0
    // to 10 but near 0.17 in 4 to 10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero; it counts as the start.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * fraction); }

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(LayoutRect* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(LayoutRect* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event.position);
}

void Slider::FollowPointer(Vector2 screenPoint) {
    // The track is what the handle or the fill moves in.
    const LayoutRect* track = handleRect_ ? handleRect_->Parent() : fillRect_ ? fillRect_->Parent() : nullptr;
    if (!track) track = GetObject().GetComponent<LayoutRect>();
    const RectFrame frame = track->Frame();
    const int a = AxisIndex();
    if (frame.rect.size[a] == 0) return;
    // On a track whose local minimum is -100 and size 200, a local 50 gives 0.75, or 0.25 once
    // reversed.
    float t = std::clamp((frame.ToLocal(screenPoint)[a] - frame.rect.min[a]) / frame.rect.size[a], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    const int a = AxisIndex();
    // For RightToLeft at 0.3, n is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
    // Anchors on the other axis are kept.
    const float n = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (LayoutRect* fill = fillRect_.Get()) {
        Vector2 lo = fill->AnchorMin();
        Vector2 hi = fill->AnchorMax();
        lo[a] = Reversed() ? n : 0;
        hi[a] = Reversed() ? 1 : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (LayoutRect* handle = handleRect_.Get()) {
        Vector2 lo = handle->AnchorMin();
        Vector2 hi = handle->AnchorMax();
        lo[a] = hi[a] = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

} // namespace engine
