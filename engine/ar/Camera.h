#pragma once

#include <memory>

#include "engine/ar/CameraFrame.h"

namespace engine {

// The device's camera as the AR scene uses it. The scene's camera view opens it when it starts
// and closes it when it goes; while open, the backend films, tracks the loaded scene's image
// targets in what it films (their statuses reach the targets on the main thread) and keeps the
// latest frame for the view. One camera is current per process (Install): the program's backend,
// a SimulatedCamera where nothing films and target statuses come from elsewhere (the desktop's
// stand-in tracker), or a test's double. Main thread only.
class Camera {
public:
    enum class State {
        Simulated,  // nothing films (SimulatedCamera): the view shows its plain backdrop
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

    // Asking when none is installed stops the program with a message naming it.
    static Camera& Current();
    // Makes `camera` (null: none) current and returns the one it replaces.
    static std::unique_ptr<Camera> Install(std::unique_ptr<Camera> camera);
};

} // namespace engine
