#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Vector2.h"

namespace engine {

// Draws the graphic on its object four more times underneath it, shifted by effectDistance
// diagonally each way, in effectColor: a border around a box or a text.
class Outline : public Component {
public:
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    // When on, the outline's alpha is multiplied by the graphic's.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

} // namespace engine
