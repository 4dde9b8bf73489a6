#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners that a widget calls when something happens (a click, a new value).
// A listener may add or remove listeners while the event runs: the ones added wait for the next
// invocation, the ones removed are not called any more.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Listeners belong to the widget that holds the event; a copied widget starts without them.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(listener), false}));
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
    size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed) e->listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

} // namespace engine
