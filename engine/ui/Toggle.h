#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A switch that a tap turns on and off. Its graphic (the tick) shows only while it is on.
// Value-changed listeners hear only real changes.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent&) override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
};

} // namespace engine
