#pragma once

#include "engine/core/Component.h"

namespace engine {

// Cuts what its object's descendants draw, and where they can be touched, to its object's
// rectangle. Its own object's graphic is not cut.
class RectMask : public Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
