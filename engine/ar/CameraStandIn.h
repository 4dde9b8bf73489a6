#pragma once

#include "engine/core/Component.h"

namespace engine {

// On an object whose graphic stands in for the camera's picture (a target's reference picture
// shown while it is tracked): the graphic shows only while the camera films nothing, so a
// live frame is not covered by a copy of what it films.
class CameraStandIn : public Component {
protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace engine
