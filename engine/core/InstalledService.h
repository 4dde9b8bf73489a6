#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// Stops the program with a message naming the service nobody installed.
[[noreturn]] void ServiceMissing(const char* name);

// A platform service installed for the whole program (the web transport, the stored settings,
// the Java bridge, the camera, the audio output). The program installs its backends at start and
// each test its doubles; asking for a service that nobody installed is a programming error, so
// it stops the program with a message naming the service rather than picking a backend behind
// the caller's back. `Holder` is unique_ptr, or shared_ptr for a service that other threads keep
// while they use it. Safe from any thread.
template <class T, class Holder = std::unique_ptr<T>>
class InstalledService {
public:
    explicit constexpr InstalledService(const char* name) : name_(name) {}
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    T& Get() const {
        std::lock_guard lock(mutex_);
        if (!held_) ServiceMissing(name_);
        return *held_;
    }
    // The holder itself, for a service other threads keep while they use it.
    Holder Share() const {
        std::lock_guard lock(mutex_);
        if (!held_) ServiceMissing(name_);
        return held_;
    }
    // Installs `service` (null: none) and hands back the previous one.
    Holder Install(Holder service) {
        std::lock_guard lock(mutex_);
        std::swap(held_, service);
        return service;
    }
    bool Has() const {
        std::lock_guard lock(mutex_);
        return held_ != nullptr;
    }
    bool Is(const T& service) const {
        std::lock_guard lock(mutex_);
        return held_.get() == &service;
    }

private:
    const char* name_;
    mutable std::mutex mutex_;
    Holder held_;
};

} // namespace engine
