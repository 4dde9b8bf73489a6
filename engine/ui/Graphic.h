#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Painter;
class LayoutRect;

// Something drawn in its object's layout rectangle: an image or a text. Its colour is tinted by
// the control that uses it as target (a pressed button darkens it) and faded by a toggle that
// shows it only when on. A raycast target takes the touches that land on it, whether or not a
// control above it handles them.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Set by controls: tint multiplies the colour, fade multiplies its alpha.
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    float Fade() const { return fade_; }
    void SetFade(float alpha);
    // The colour it is drawn in.
    Color DrawnColor() const;

    LayoutRect& GetLayoutRect() const;
    // Draws into `frame` (its object's frame, or one shifted for an outline) in `color`.
    virtual void Draw(Painter& painter, const RectFrame& frame, Color color) = 0;

protected:
    Graphic() = default;
    explicit Graphic(Color color) : color_(color) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float fade_ = 1;
    bool raycastTarget_ = true;
};

} // namespace engine
