#include "engine/ui/Outline.h"

#include "engine/ui/VisualChanges.h"

namespace engine {

void Outline::OnEnable() { VisualChanges::Raise(); }
void Outline::OnDisable() { VisualChanges::Raise(); }

void Outline::SetEffectColor(Color color) {
    if (effectColor_ == color) return;
    effectColor_ = color;
    VisualChanges::Raise();
}

void Outline::SetEffectDistance(Vector2 distance) {
    if (effectDistance_ == distance) return;
    effectDistance_ = distance;
    VisualChanges::Raise();
}

void Outline::SetUseGraphicAlpha(bool use) {
    if (useGraphicAlpha_ == use) return;
    useGraphicAlpha_ = use;
    VisualChanges::Raise();
}

} // namespace engine
