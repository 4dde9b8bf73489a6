#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/speech/DesktopSpeechOptions.h"

namespace engine {

// The Java bridge over JNI. On the desktop it starts a Java virtual machine (once per process,
// with the stand-ins' jar on its class path); on a phone the same code runs in the activity's VM.
// Handles are global references, released with them. Classes are looked up by their dotted
// names, and constructors and methods chosen by the arguments' types on the Java side
// (org.telvarion.engine.JavaBridgeSupport); a pending Java exception becomes a JavaError for
// the caller. Proxies are java.lang.reflect.Proxy objects whose handler is native: Java calls
// them from its own threads.
class JniJavaBridge : public JavaBridge {
public:
    // Over the VM adopted with AdoptVm, else over a VM started with `classPath`.
    explicit JniJavaBridge(const std::string& classPath);
    ~JniJavaBridge() override;

    // A phone: the activity's VM (a JavaVM*, from JNI_OnLoad) serves every bridge made after.
    static void AdoptVm(void* javaVm);
    // The jar of the project's stand-ins of the Android classes, as built.
    static std::string StandInsJar();

    // The stand-ins of the Android classes (a desktop VM): how they behave from now on, the calls
    // they recorded, and how many of their objects are still reachable.
    void ConfigureStandIns(const DesktopSpeechOptions& options);
    std::vector<std::string> CallLog();
    int StandInsAlive();

protected:
    JavaHandle DoFindClass(std::string_view className) override;
    JavaHandle DoGetStaticObject(JavaHandle javaClass, std::string_view field) override;
    JavaHandle DoNewObject(std::string_view className, std::span<const JavaValue> args) override;
    JavaValue DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> args) override;
    JavaHandle DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) override;
    bool DoRelease(JavaHandle handle) override;

private:
    // Global references by handle (jobject, kept opaque so JNI stays out of this header).
    std::map<JavaHandle, void*> refs_;
    uint64_t lastHandle_ = 0;
    std::vector<int64_t> proxies_;

    friend class JniCalls;
};

} // namespace engine
