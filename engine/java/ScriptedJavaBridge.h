#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace engine {

// A Java bridge that tests script, with no Java side at all: every class, static field, object
// and proxy asked for is a fresh live handle, and a call answers what the test set for its
// method name (Answer), else nothing. A call to an object that is not live, or one that expects
// a value nobody scripted, throws JavaError as a real bridge would. Proxies are never called,
// so a listener waits for ever (a speech engine that never finishes starting). It records the
// methods called, in order.
class ScriptedJavaBridge final : public JavaBridge {
public:
    void Answer(std::string method, JavaValue result) { answers_[std::move(method)] = std::move(result); }
    const std::vector<std::string>& Calls() const { return calls_; }

protected:
    JavaHandle DoFindClass(std::string_view className) override;
    JavaHandle DoGetStaticObject(JavaHandle javaClass, std::string_view field) override;
    JavaHandle DoNewObject(std::string_view className, std::span<const JavaValue> args) override;
    JavaValue DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> args) override;
    JavaHandle DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) override;
    bool DoRelease(JavaHandle handle) override { return live_.erase(handle) > 0; }

private:
    JavaHandle Fresh();
    void RequireLive(JavaHandle handle, std::string_view what) const;

    std::map<std::string, JavaValue, std::less<>> answers_;
    std::vector<std::string> calls_;
    std::set<JavaHandle> live_;
    uint64_t lastHandle_ = 0;
};

} // namespace engine
