/*
 * Keeps the current camera in one file-local holder that both static methods share: Install swaps
 * it, Current reads it.
 */
#include "engine/ar/Camera.h"

#include "engine/core/InstalledService.h"

namespace engine {
namespace {

InstalledService<Camera> installed("Camera");

} // namespace

Camera& Camera::Current() { return installed.Get(); }

std::unique_ptr<Camera> Camera::Install(std::unique_ptr<Camera> camera) { return installed.Install(std::move(camera)); }

} // namespace engine
