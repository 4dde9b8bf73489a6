#pragma once

#include "engine/ar/Camera.h"

namespace engine {

// The camera of a device with no camera backend: it never films, and says so (Simulated), so
// the view keeps its backdrop while a stand-in tracker reports the targets' statuses.
class SimulatedCamera final : public Camera {
public:
    void Open() override {}
    void Close() override {}
    State GetState() const override { return State::Simulated; }
    const CameraFrame* Latest() const override { return nullptr; }
};

} // namespace engine
