#pragma once

#include <optional>

#include "engine/ar/Camera.h"

namespace engine {

// A camera that tests drive: it reports the state they set and shows the frames they hand it,
// and counts how often it was opened and closed.
class ScriptedCamera final : public Camera {
public:
    explicit ScriptedCamera(State state = State::Filming) : state_(state) {}

    void Open() override { ++opened_; }
    void Close() override { ++closed_; }
    State GetState() const override { return state_; }
    const CameraFrame* Latest() const override { return frame_ ? &*frame_ : nullptr; }

    void SetState(State state) { state_ = state; }
    // Shows `frame` as the latest, numbered after the one before.
    void Show(CameraFrame frame);
    int Opened() const { return opened_; }
    int Closed() const { return closed_; }

private:
    State state_;
    std::optional<CameraFrame> frame_;
    int opened_ = 0;
    int closed_ = 0;
};

} // namespace engine
