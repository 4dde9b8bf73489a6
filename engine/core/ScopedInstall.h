#pragma once

#include <utility>

namespace engine {

// Installs a `T` as the program's `Service` (an installed service: WebTransport, Settings,
// JavaBridge, Camera, AudioOutput) for as long as it lives, then puts the previous one back.
// Tests: `ScopedInstall<Camera, ScriptedCamera> camera; camera->SetState(...)`.
template <class Service, class T = Service>
class ScopedInstall {
public:
    using Holder = decltype(Service::Install(nullptr));

    template <class... Args>
    explicit ScopedInstall(Args&&... args) {
        Holder owned(new T(std::forward<Args>(args)...));
        installed_ = static_cast<T*>(owned.get());
        previous_ = Service::Install(std::move(owned));
    }
    ~ScopedInstall() { Service::Install(std::move(previous_)); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

    T& operator*() const { return *installed_; }
    T* operator->() const { return installed_; }

private:
    T* installed_ = nullptr;
    Holder previous_;
};

} // namespace engine
