#pragma once

#include <span>
#include <string_view>

#include "engine/java/JavaValue.h"

namespace engine {

// The C++ side of a Java interface implemented by a proxy. The Java side calls Invoke from a
// thread of its own, never after the proxy's handle was released (JavaBridge::Release).
class JavaProxyHandler {
public:
    virtual ~JavaProxyHandler() = default;
    virtual void Invoke(std::string_view method, std::span<const JavaValue> args) = 0;
};

} // namespace engine
