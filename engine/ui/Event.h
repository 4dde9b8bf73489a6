#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/HookGuard.h"
#include "engine/core/Weakable.h"

namespace engine {

// A list of listeners that a widget calls when something happens (a click, a new value).
// Every listener has an owner (the screen or component that subscribed): once the owner is gone
// the listener is never called again and is dropped, so a widget that outlives its subscriber
// cannot call into freed memory. A listener may add or remove listeners while the event runs:
// the ones added wait for the next invocation, the ones removed are not called any more.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Listeners belong to the widget that holds the event; a copied widget starts without them.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(const Weakable& owner, Listener listener) {
        DropOrphans();
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, &owner, owner.Link(), std::move(listener), false}));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const auto& e) {
            if (e->id != id) return false;
            e->removed = true;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (const auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    // Listeners whose owner is still there.
    size_t ListenerCount() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->owner->alive; }));
    }

    void Invoke(Args... args) {
        DropOrphans();
        // A copy: listeners may change the list, and the owner of a later one may go meanwhile.
        // A listener that throws is logged under its owner; the others are still called.
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed && e->owner->alive) GuardHook(e->subscriber, "Un oyente", [&] { e->listener(args...); });
    }

private:
    struct Entry {
        int id;
        const Weakable* subscriber;  // read only while `owner` is alive
        std::shared_ptr<const WeakLink> owner;
        Listener listener;
        bool removed;
    };
    void DropOrphans() {
        std::erase_if(entries_, [](const auto& e) { return !e->owner->alive; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

} // namespace engine
