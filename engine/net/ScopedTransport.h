#pragma once

#include <memory>
#include <utility>

#include "engine/net/WebTransport.h"

namespace engine {

// Installs a transport of type T for as long as it lives, then puts the previous one back.
// Component tests: `ScopedTransport<ScriptedTransport> transport; transport->Answer(...)`.
template <class T>
class ScopedTransport {
public:
    template <class... Args>
    explicit ScopedTransport(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        transport_ = owned.get();
        previous_ = WebTransport::Install(std::move(owned));
    }
    ~ScopedTransport() { WebTransport::Install(std::move(previous_)); }
    ScopedTransport(const ScopedTransport&) = delete;
    ScopedTransport& operator=(const ScopedTransport&) = delete;

    T& operator*() const { return *transport_; }
    T* operator->() const { return transport_; }

private:
    T* transport_ = nullptr;
    std::unique_ptr<WebTransport> previous_;
};

} // namespace engine
