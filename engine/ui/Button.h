#pragma once

#include <vector>

#include "engine/core/ComponentCall.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its click listeners when a touch goes down and up on it.
class Button : public Selectable {
public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEvent&) override { onClick_.Invoke(); }

    // Operations of other components that a scene file binds to the click, each subscribed with
    // its target as owner, so a destroyed target is never called. Setting them replaces the ones
    // set before and leaves listeners added in code alone.
    const std::vector<ComponentCall>& ClickCalls() const { return clickCalls_; }
    void SetClickCalls(std::vector<ComponentCall> calls);

private:
    Event<> onClick_;
    std::vector<ComponentCall> clickCalls_;
    std::vector<int> clickCallIds_;
};

} // namespace engine
