#pragma once

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/EnumFieldMax.h"
#include "engine/core/Component.h"
#include "engine/ui/Vector2.h"

namespace engine {

// Chooses its canvas's scale factor (screen pixels per canvas unit).
//
// Constant pixel size: `scaleFactor`. Scale with screen size: against a reference resolution
// (refW, refH) on a W x H screen,
// - match width or height m: 2^lerp(log2(W / refW), log2(H / refH), m), so 0 follows the
//   width, 1 the height and 0.5 sits between them in proportion;
// - expand: the smaller of W / refW and H / refH (the whole reference area stays visible);
// - shrink: the larger of them (the reference area fills the screen).
class ScreenScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    float ScaleFactor() const { return scaleFactor_; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }

    void SetUiScaleMode(ScaleMode mode) { if (AssignIfDifferent(scaleMode_, mode)) Changed(); }
    void SetScaleFactor(float factor) { if (AssignIfDifferent(scaleFactor_, factor)) Changed(); }
    void SetReferenceResolution(Vector2 resolution) {
        if (AssignIfDifferent(referenceResolution_, resolution)) Changed();
    }
    void SetScreenMatchMode(ScreenMatchMode mode) { if (AssignIfDifferent(screenMatchMode_, mode)) Changed(); }
    void SetMatchWidthOrHeight(float match) { if (AssignIfDifferent(matchWidthOrHeight_, match)) Changed(); }
    // Takes every setting of `other`, so a panel scales exactly like the screen it stands on.
    void CopyFrom(const ScreenScaler& other);

    // The scale factor on a screen of `screen` pixels; always finite and above 0.
    float ScaleFor(Vector2 screen) const;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    // Refits the canvas on this object.
    void Changed();
    float RawScaleFor(Vector2 screen) const;

    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<ScreenScaler::ScaleMode> = static_cast<long long>(ScreenScaler::ScaleMode::ScaleWithScreenSize);
template <>
inline constexpr std::optional<long long> kEnumFieldMax<ScreenScaler::ScreenMatchMode> = static_cast<long long>(ScreenScaler::ScreenMatchMode::Shrink);

} // namespace engine
