#pragma once

#include <memory>

#include "engine/ar/CameraFrame.h"

namespace engine {

// The device's camera as the AR scene uses it. The scene's camera view opens it when it starts
// and closes it when it goes; while open, the backend films, tracks the loaded scene's image
// targets in what it films (their statuses reach the targets on the main thread) and keeps the
// latest frame for the view. One camera is current per process (Install); until one is
// installed there is none to film with and target statuses come from elsewhere, as from the
// desktop's stand-in tracker (State::Simulated). Main thread only.
class Camera {
public:
    enum class State {
        Simulated,  // no camera backend: the view shows its plain backdrop
        Filming,    // open and delivering frames (or about to)
        Missing,    // no camera to open, or it stopped answering
        Denied,     // the visitor refused the permission to use it
    };

    virtual ~Camera() = default;

    // Opening a camera that is open, or closing one that is not, does nothing.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual State GetState() const = 0;
    // The latest frame (nullptr before the first), valid until the next frame of the engine.
    virtual const CameraFrame* Latest() const = 0;

    static Camera& Current();
    // Makes `camera` current and returns the one it replaces (nullptr for the built-in one);
    // nullptr puts the built-in one back.
    static std::unique_ptr<Camera> Install(std::unique_ptr<Camera> camera);
};

} // namespace engine
