#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

#include "engine/java/JavaProxyHandler.h"

namespace engine {

// Stands between the Java side of a proxy and its C++ handler. Java may call a proxy long after
// its C++ owner is gone (an engine that answers late); once the gate is closed such calls are
// dropped, and Close waits for a call under way, so a handler is never reached after it was
// closed or while it is being destroyed.
class JavaProxyGate {
public:
    explicit JavaProxyGate(std::unique_ptr<JavaProxyHandler> handler) : handler_(std::move(handler)) {}

    // From any thread. False when the gate was closed and the call dropped.
    bool Invoke(std::string_view method, std::span<const JavaValue> args);
    // Closes the gate and destroys the handler.
    void Close();
    uint64_t Dropped() const { return dropped_; }

private:
    std::mutex mutex_;
    std::unique_ptr<JavaProxyHandler> handler_;
    std::atomic<uint64_t> dropped_{0};
};

} // namespace engine
