/*
 * Keeps the colour state shared by drawn components and raises a visual change only when a value
 * really differs, or on enabling and disabling.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void Graphic::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }
void Graphic::OnEnable() { VisualChanges::Raise(); }
void Graphic::OnDisable() { VisualChanges::Raise(); }

void Graphic::SetColor(Color color) {
    if (AssignIfDifferent(color_, color)) VisualChanges::Raise();
}

void Graphic::SetTint(Color tint) {
    if (AssignIfDifferent(tint_, tint)) VisualChanges::Raise();
}

void Graphic::SetFade(float alpha) {
    if (AssignIfDifferent(fade_, alpha)) VisualChanges::Raise();
}

// Fade touches alpha alone: an alpha of 0.8 with an opaque tint and fade 0.5 is drawn at 0.4.
Color Graphic::DrawnColor() const {
    Color drawn = color_ * tint_;
    drawn.a *= fade_;
    return drawn;
}

LayoutRect& Graphic::GetLayoutRect() const { return *GetObject().GetComponent<LayoutRect>(); }

} // namespace engine
