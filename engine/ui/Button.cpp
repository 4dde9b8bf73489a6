/*
 * Swaps the bound click calls by removing the old subscriptions through their stored ids, then
 * subscribing the valid new ones.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetClickCalls(std::vector<ComponentCall> calls) {
    for (int id : clickCallIds_) onClick_.RemoveListener(id);
    clickCallIds_.clear();
    clickCalls_ = std::move(calls);
    for (const ComponentCall& call : clickCalls_)
        if (call.Valid()) clickCallIds_.push_back(onClick_.AddListener(*call.target, call));
}

} // namespace engine
