/*
 * Keeps the process's current camera: the installed one, or a static simulated one while none is
 * installed.
 */
#include "engine/ar/Camera.h"

#include "engine/ar/SimulatedCamera.h"

namespace engine {
namespace {

SimulatedCamera builtIn;
std::unique_ptr<Camera> installed;

} // namespace

Camera& Camera::Current() { return installed ? *installed : static_cast<Camera&>(builtIn); }

// After the swap the parameter holds the replaced camera, which passes to the caller neither
// opened nor closed here.
std::unique_ptr<Camera> Camera::Install(std::unique_ptr<Camera> camera) {
    std::swap(installed, camera);
    return camera;
}

} // namespace engine
