/*
 * Signals a redraw when the outline is switched on or off or a setter really changes a value; no
 * layout is queued, since nothing here alters a rectangle's size.
 */
#include "engine/ui/Outline.h"

#include "engine/core/AssignIfDifferent.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void Outline::OnEnable() { VisualChanges::Raise(); }
void Outline::OnDisable() { VisualChanges::Raise(); }

void Outline::SetEffectColor(Color color) {
    if (AssignIfDifferent(effectColor_, color)) VisualChanges::Raise();
}

void Outline::SetEffectDistance(Vector2 distance) {
    if (AssignIfDifferent(effectDistance_, distance)) VisualChanges::Raise();
}

void Outline::SetUseGraphicAlpha(bool use) {
    if (AssignIfDifferent(useGraphicAlpha_, use)) VisualChanges::Raise();
}

} // namespace engine
