#pragma once

#include <memory>
#include <string>

#include "engine/java/JavaProxyGate.h"
#include "engine/speech/DesktopJavaObject.h"

namespace engine {

// A proxy implementing a Java interface: what the stand-ins call to reach C++ through its gate.
class DesktopJavaProxy : public DesktopJavaObject {
public:
    DesktopJavaProxy(std::string interfaceName, std::shared_ptr<JavaProxyGate> gate)
        : DesktopJavaObject(std::move(interfaceName)), gate_(std::move(gate)) {}

    const std::shared_ptr<JavaProxyGate>& Gate() const { return gate_; }

private:
    std::shared_ptr<JavaProxyGate> gate_;
};

} // namespace engine
