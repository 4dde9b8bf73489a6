/*
 * Stores the on state and mirrors it in the graphic's fade, updating the graphic before listeners
 * are called.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    // A replaced graphic may have been faded out while off, so it is made visible again before it
    // is let go.
    if (Graphic* old = graphic_.Get(); old && old != graphic) old->SetFade(1);
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.Get()) graphic->SetFade(isOn_ ? 1.0f : 0.0f);
}

} // namespace engine
