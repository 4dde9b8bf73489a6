#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/speech/DesktopJavaObject.h"
#include "engine/speech/DesktopSpeechOptions.h"
#include "engine/speech/SpeechCallLog.h"

namespace engine {

// The Java bridge on the desktop: stand-ins of the Android classes the app calls, with the
// platform's behaviour. Classes: the engine's activity class (static field "current"),
// java.util.Locale(language, country), android.os.Bundle(),
// android.speech.tts.TextToSpeech(activity, OnInitListener), whose onInit comes from a thread
// of its own after the start-up time of the options, and the proxies of any interface.
class DesktopJavaBridge : public JavaBridge {
public:
    explicit DesktopJavaBridge(DesktopSpeechOptions options = {});
    ~DesktopJavaBridge() override;

    // Every call made to the speech stand-ins so far, one line each.
    std::vector<std::string> CallLog() const { return log_->Lines(); }
    const DesktopSpeechOptions& Options() const { return options_; }

protected:
    JavaHandle DoFindClass(std::string_view className) override;
    JavaHandle DoGetStaticObject(JavaHandle javaClass, std::string_view field) override;
    JavaHandle DoNewObject(std::string_view className, std::span<const JavaValue> args) override;
    JavaValue DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> args) override;
    JavaHandle DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) override;
    bool DoRelease(JavaHandle handle) override;

private:
    JavaHandle Keep(std::shared_ptr<DesktopJavaObject> object);
    const std::shared_ptr<DesktopJavaObject>& Resolve(JavaHandle handle) const;
    template <class T>
    std::shared_ptr<T> ResolveAs(std::span<const JavaValue> args, size_t index, std::string_view what) const;
    void FailIfAsked(std::string_view name) const;
    std::shared_ptr<DesktopJavaObject> NewTextToSpeech(std::span<const JavaValue> args);

    const DesktopSpeechOptions options_;
    const std::shared_ptr<SpeechCallLog> log_;
    const std::shared_ptr<DesktopJavaObject> activity_;
    // Handles to objects; several handles may reach one object, as global references do.
    std::map<JavaHandle, std::shared_ptr<DesktopJavaObject>> handles_;
    uint64_t lastHandle_ = 0;
    // The speech engines' start-up threads; a stop request ends a start-up still waiting.
    std::vector<std::jthread> startups_;
};

} // namespace engine
