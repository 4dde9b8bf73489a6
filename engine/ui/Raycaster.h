#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lets touches reach the graphics of the canvas on its object; a canvas without one is only
// drawn.
class Raycaster : public Component {};

} // namespace engine
