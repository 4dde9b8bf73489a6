#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>
#include <string_view>

#include "engine/java/JavaProxyGate.h"
#include "engine/java/JavaProxyHandler.h"
#include "engine/java/JavaValue.h"

namespace engine {

// The bridge to the Java side of the platform: classes by their dotted names, objects, calls
// returning an int, a boolean or nothing, interface proxies, and handles released by the caller.
// Every operation that returns an object hands out a new handle; the bridge counts the handles
// not yet released, so a test can show that none leaks. Failures throw JavaError.
//
// A backend implements the Do* operations (the desktop stand-ins, or JNI on a phone); counting
// and the proxies' gates are common to all. Called on the main thread only, except for what the
// Java side does on its own threads through a proxy.
class JavaBridge {
public:
    // The class whose static field "current" is the activity the app runs in.
    static constexpr std::string_view kActivityClass = "org.telvarion.engine.EngineActivity";
    static constexpr std::string_view kActivityField = "current";

    JavaBridge() = default;
    virtual ~JavaBridge() = default;
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // The bridge installed (the program's backend, a test's double); asking when none is
    // installed stops the program with a message naming it.
    static JavaBridge& Current();
    // Installs `bridge` (may be null) and returns the previous one.
    static std::unique_ptr<JavaBridge> Install(std::unique_ptr<JavaBridge> bridge);

    JavaHandle FindClass(std::string_view className);
    JavaHandle GetStaticObject(JavaHandle javaClass, std::string_view field);
    JavaHandle NewObject(std::string_view className, std::span<const JavaValue> args);
    int32_t CallInt(JavaHandle object, std::string_view method, std::span<const JavaValue> args);
    bool CallBool(JavaHandle object, std::string_view method, std::span<const JavaValue> args);
    void CallVoid(JavaHandle object, std::string_view method, std::span<const JavaValue> args);
    // An object of the Java interface `interfaceName` whose methods reach `handler`. Releasing
    // its handle closes the proxy: from then on Java's calls are dropped, and the handler is gone.
    JavaHandle NewProxy(std::string_view interfaceName, std::unique_ptr<JavaProxyHandler> handler);
    // Releases a handle; null is ignored.
    void Release(JavaHandle handle);

    // Handles handed out and not yet released.
    int64_t LiveHandles() const { return live_; }
    // Calls from Java that reached a closed proxy and were dropped.
    uint64_t DroppedProxyCalls() const;

protected:
    virtual JavaHandle DoFindClass(std::string_view className) = 0;
    virtual JavaHandle DoGetStaticObject(JavaHandle javaClass, std::string_view field) = 0;
    virtual JavaHandle DoNewObject(std::string_view className, std::span<const JavaValue> args) = 0;
    virtual JavaValue DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> args) = 0;
    virtual JavaHandle DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) = 0;
    // False when the handle was not live (released twice, or never handed out).
    virtual bool DoRelease(JavaHandle handle) = 0;

private:
    JavaHandle Counted(JavaHandle handle);
    template <class T>
    T Expect(JavaHandle object, std::string_view method, std::span<const JavaValue> args, const char* kind);

    std::atomic<int64_t> live_{0};
    std::map<JavaHandle, std::shared_ptr<JavaProxyGate>> proxies_;
    // Closed gates, kept to count the calls they dropped.
    std::vector<std::shared_ptr<JavaProxyGate>> closed_;
};

} // namespace engine
