#pragma once

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

class LayoutPass;

// Sizes its own object from the object's layout sizes, axis by axis: a box as tall as its
// content, a text as wide as its words.
class SizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit_; }
    FitMode VerticalFit() const { return verticalFit_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    // Gives the object its fitted size along `axis`; `parentRect` is the rect its anchors span.
    void Fit(Axis axis, LayoutPass& pass, const Rect& parentRect);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<SizeFitter::FitMode> = static_cast<long long>(SizeFitter::FitMode::PreferredSize);

} // namespace engine
