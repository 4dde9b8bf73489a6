#pragma once

#include <cassert>
#include <memory>

#include "engine/core/Weakable.h"

namespace engine {

// A weak handle to a scene object or component: reads as absent once its target has been
// destroyed, and can never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            link_ = target->Link();
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return link_ && link_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref: el objeto ya no existe");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        link_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<const WeakLink> link_;
    T* ptr_ = nullptr;
};

} // namespace engine
