#pragma once

#include <memory>

namespace engine {

// Shared between a target and every Ref to it; the target clears `alive` when it goes away.
struct WeakLink {
    bool alive = true;
};

// Base of everything a Ref may point to. Revoke() runs before the target's own destructor
// (the engine calls it when it destroys an object or component), so no Ref can reach a
// half-destroyed target.
class Weakable {
public:
    Weakable() : link_(std::make_shared<WeakLink>()) {}
    Weakable(const Weakable&) : link_(std::make_shared<WeakLink>()) {}
    Weakable& operator=(const Weakable&) { return *this; }
    virtual ~Weakable() { Revoke(); }

    void Revoke() { link_->alive = false; }
    bool Alive() const { return link_->alive; }
    const std::shared_ptr<WeakLink>& Link() const { return link_; }

private:
    std::shared_ptr<WeakLink> link_;
};

} // namespace engine
