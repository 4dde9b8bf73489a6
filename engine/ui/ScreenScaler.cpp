/*
 * Computes a canvas scale from the screen size and the chosen mode, and has the canvas refreshed
 * whenever a setting changes. ScaleFor guards the result of RawScaleFor, so callers need no check
 * of their own.
 */
#include "engine/ui/ScreenScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

// Goes through the setters, so each setting that differs refreshes the canvas by itself, before
// the later ones are copied.
void ScreenScaler::CopyFrom(const ScreenScaler& other) {
    SetUiScaleMode(other.scaleMode_);
    SetScaleFactor(other.scaleFactor_);
    SetReferenceResolution(other.referenceResolution_);
    SetScreenMatchMode(other.screenMatchMode_);
    SetMatchWidthOrHeight(other.matchWidthOrHeight_);
}

float ScreenScaler::ScaleFor(Vector2 screen) const {
    // A scale of 0, below 0 or not a number (a bad scene file, a zero reference) would make
    // the canvas endless or NaN: such a setting scales by 1.
    const float scale = RawScaleFor(screen);
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

float ScreenScaler::RawScaleFor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float byWidth = screen.x / referenceResolution_.x;
    const float byHeight = screen.y / referenceResolution_.y;
    switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    // With a reference of 800 x 600, a screen of 1600 x 600 and a match of 0.5, the logs are 1 and
    // 0 and the scale is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
}

void ScreenScaler::Changed() {
    // The layout is marked only when Refresh returns true.
    if (auto* canvas = GetObject().GetComponent<Canvas>(); canvas && canvas->Refresh())
        LayoutSystem::MarkDirty(GetObject());
}

} // namespace engine
