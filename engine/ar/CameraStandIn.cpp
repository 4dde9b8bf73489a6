/*
 * Each frame, disables the object's graphic while the current camera films and enables it
 * otherwise.
 */
#include "engine/ar/CameraStandIn.h"

#include "engine/ar/Camera.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

void CameraStandIn::Apply() {
    const bool filming = Camera::Current().GetState() == Camera::State::Filming;
    // Enabled equal to filming is the wrong state, so the setter runs only when something must
    // change.
    if (Graphic* graphic = GetComponent<Graphic>(); graphic && graphic->Enabled() == filming)
        graphic->SetEnabled(!filming);
}

} // namespace engine
