/*
 * Numbers the frames itself from 1, overwriting the caller's number, so a view notices each one.
 */
#include "engine/ar/ScriptedCamera.h"

namespace engine {

void ScriptedCamera::Show(CameraFrame frame) {
    frame.number = frame_ ? frame_->number + 1 : 1;
    frame_ = std::move(frame);
}

} // namespace engine
