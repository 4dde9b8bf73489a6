#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its click listeners when a touch goes down and up on it.
class Button : public Selectable {
public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEvent&) override { onClick_.Invoke(); }

private:
    Event<> onClick_;
};

} // namespace engine
