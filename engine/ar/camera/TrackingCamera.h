#pragma once

#include <functional>
#include <memory>

#include "engine/ar/Camera.h"
#include "engine/ar/camera/CameraTracker.h"
#include "engine/ar/camera/FrameSource.h"
#include "engine/core/Engine.h"

namespace engine {

// A camera that films through a FrameSource: each opening asks `opener` for a fresh source (a
// camera device, a video from its start), and a CameraTracker tracks the loaded scene's targets
// in it, polled in the current engine's Input step, until it is closed.
class TrackingCamera final : public Camera {
public:
    struct Opening {
        // None when it could not be opened; `failure` then says why.
        std::unique_ptr<FrameSource> source;
        State failure = State::Missing;
        // A device films until it is unplugged: its end means the camera is gone. A recording
        // simply ends, its last frame still shown.
        bool device = false;
    };
    using Opener = std::function<Opening()>;

    explicit TrackingCamera(Opener opener) : opener_(std::move(opener)) {}
    ~TrackingCamera() override { Close(); }

    void Open() override;
    void Close() override;
    State GetState() const override;
    const CameraFrame* Latest() const override { return tracker_ ? tracker_->Latest() : nullptr; }

private:
    Opener opener_;
    std::unique_ptr<CameraTracker> tracker_;
    FrameHook poll_;
    State state_ = State::Missing;
    bool device_ = false;
};

} // namespace engine
