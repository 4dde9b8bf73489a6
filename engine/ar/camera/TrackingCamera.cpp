/*
 * Ties a camera's state to the life of its tracker, which exists from a successful opening until
 * closing.
 */
#include "engine/ar/camera/TrackingCamera.h"

#include "engine/core/Log.h"

namespace engine {

void TrackingCamera::Open() {
    // A failed opening leaves no tracker, so a later call asks the opener again.
    if (tracker_) return;
    Opening opening = opener_();
    if (!opening.source) {
        state_ = opening.failure;
        Log::Warning(state_ == State::Denied ? "Sin permiso para usar la cámara: no se rastrean objetivos."
                                             : "No hay cámara que abrir: no se rastrean objetivos.");
        return;
    }
    device_ = opening.device;
    tracker_ = std::make_unique<CameraTracker>(std::move(opening.source));
    const size_t targets = tracker_->AddSceneTargets();
    Log::Info("La cámara busca " + std::to_string(targets) + " objetivos.");
    tracker_->Start();
    poll_ = tracker_->Attach(Engine::Current());
    state_ = State::Filming;
}

void TrackingCamera::Close() {
    // The hook is released before the tracker it polls is destroyed.
    poll_.Reset();
    tracker_.reset();
}

Camera::State TrackingCamera::GetState() const {
    // A recording that has ended falls through and keeps reporting Filming.
    if (tracker_ && device_ && tracker_->Finished()) return State::Missing;
    return state_;
}

} // namespace engine
