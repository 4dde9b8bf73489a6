/*
 * Plays the Java side of speech on a desktop: callers hold numeric handles, and a map turns each
 * one back into a C++ object. Lookups, constructions and proxies add a handle through Keep, calls
 * find their target through Resolve, and a release erases the entry. A speech engine needs a
 * handle to the activity and one to an OnInitListener proxy; its onInit then arrives on a start-up
 * thread, not the caller's. Unknown names, wrong arguments and dead handles raise a JavaError,
 * except that releasing a dead handle just gives false.
 */
#include "engine/speech/DesktopJavaBridge.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "engine/speech/DesktopJavaProxy.h"
#include "engine/speech/DesktopLocale.h"
#include "engine/speech/DesktopTextToSpeech.h"

namespace engine {
namespace {

constexpr std::string_view kTextToSpeech = "android.speech.tts.TextToSpeech";
constexpr std::string_view kOnInitListener = "android.speech.tts.TextToSpeech$OnInitListener";

} // namespace

DesktopJavaBridge::DesktopJavaBridge(DesktopSpeechOptions options)
    : options_(std::move(options)),
      log_(std::make_shared<SpeechCallLog>(options_.folder)),
      activity_(std::make_shared<DesktopJavaObject>(std::string(kActivityClass))) {}

DesktopJavaBridge::~DesktopJavaBridge() {
    // Start-ups still waiting end first; then the speech engines are shut down with their objects.
    startups_.clear();
    // Clearing the threads has stopped and joined them, so none is still inside onInit while the
    // objects go.
    handles_.clear();
}

// The whole name must match: "speak" fails that method, "android.os.Bundle" that construction.
// Callers run this before their other checks, so the throw leaves no new handle behind.
void DesktopJavaBridge::FailIfAsked(std::string_view name) const {
    if (!options_.failing.empty() && name == options_.failing)
        throw JavaError("java.lang.RuntimeException: " + std::string(name) + " falla a propósito");
}

JavaHandle DesktopJavaBridge::Keep(std::shared_ptr<DesktopJavaObject> object) {
    // Counts up from 1 and does not reuse numbers, so a released handle stays invalid instead of
    // reaching a newer object.
    const auto handle = static_cast<JavaHandle>(++lastHandle_);
    handles_.emplace(handle, std::move(object));
    return handle;
}

const std::shared_ptr<DesktopJavaObject>& DesktopJavaBridge::Resolve(JavaHandle handle) const {
    auto it = handles_.find(handle);
    if (it == handles_.end()) throw JavaError("Referencia Java no válida");
    return it->second;
}

template <class T>
std::shared_ptr<T> DesktopJavaBridge::ResolveAs(std::span<const JavaValue> args, size_t index,
                                                 std::string_view what) const {
    // Three checks in turn: Arg refuses a missing or non-handle argument, Resolve a dead handle,
    // and the cast gives null for an object of another type.
    auto object = std::dynamic_pointer_cast<T>(Resolve(DesktopJavaObject::Arg<JavaHandle>(args, index, what)));
    if (!object) throw JavaError("Argumento de tipo equivocado para " + std::string(what));
    return object;
}

JavaHandle DesktopJavaBridge::DoFindClass(std::string_view className) {
    FailIfAsked(className);
    if (className != kActivityClass) throw JavaError("ClassNotFoundException: " + std::string(className));
    return Keep(std::make_shared<DesktopJavaObject>("java.lang.Class"));
}

JavaHandle DesktopJavaBridge::DoGetStaticObject(JavaHandle javaClass, std::string_view field) {
    FailIfAsked(field);
    if (Resolve(javaClass)->ClassName() != "java.lang.Class" || field != kActivityField)
        throw JavaError("NoSuchFieldError: " + std::string(field));
    return Keep(activity_);
}

JavaHandle DesktopJavaBridge::DoNewObject(std::string_view className, std::span<const JavaValue> args) {
    FailIfAsked(className);
    if (className == "java.util.Locale") {
        DesktopJavaObject::Arity(args, 2, className);
        return Keep(std::make_shared<DesktopLocale>(DesktopJavaObject::Arg<std::string>(args, 0, className),
                                                    DesktopJavaObject::Arg<std::string>(args, 1, className)));
    }
    if (className == "android.os.Bundle") {
        DesktopJavaObject::Arity(args, 0, className);
        return Keep(std::make_shared<DesktopJavaObject>("android.os.Bundle"));
    }
    if (className == kTextToSpeech) return Keep(NewTextToSpeech(args));
    throw JavaError("ClassNotFoundException: " + std::string(className));
}

std::shared_ptr<DesktopJavaObject> DesktopJavaBridge::NewTextToSpeech(std::span<const JavaValue> args) {
    DesktopJavaObject::Arity(args, 2, kTextToSpeech);
    // Compares identity, not class name: any live handle to the one activity will do.
    if (Resolve(DesktopJavaObject::Arg<JavaHandle>(args, 0, kTextToSpeech)) != activity_)
        throw JavaError("TextToSpeech necesita la actividad");
    auto listener = ResolveAs<DesktopJavaProxy>(args, 1, kTextToSpeech);
    if (listener->ClassName() != kOnInitListener) throw JavaError("TextToSpeech necesita un OnInitListener");

    auto tts = std::make_shared<DesktopTextToSpeech>(options_, log_);
    const int32_t status = options_.failStartup ? DesktopTextToSpeech::kError : DesktopTextToSpeech::kSuccess;
    // The engine binds on its own thread and answers later, maybe after its owner is gone: the
    // thread keeps the proxy's gate, never the object's owner.
    startups_.emplace_back([weak = std::weak_ptr(tts), gate = listener->Gate(), status, log = log_,
                            delay = options_.startup](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any waiting;
        std::unique_lock lock(mutex);
        // The predicate is constantly false, so only the delay running out or a stop request ends
        // the wait. The mutex is local and guards no data.
        waiting.wait_for(lock, stop, delay, [] { return false; });
        if (stop.stop_requested()) return;
        // Bound comes before onInit, so a listener that calls speak at once finds the engine
        // bound. If the engine was released during start-up the weak pointer is empty, and onInit
        // is still sent.
        if (auto alive = weak.lock()) alive->Bound(status == DesktopTextToSpeech::kSuccess);
        log->Add("onInit " + std::to_string(status));
        const JavaValue argument = status;
        gate->Invoke("onInit", std::span(&argument, 1));
    });
    return tts;
}

JavaValue DesktopJavaBridge::DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue> args) {
    FailIfAsked(method);
    const auto& target = Resolve(object);
    // Handled here because the argument is a handle, which the bridge must turn into a
    // DesktopLocale. On an object that is no speech engine it falls through to that object's own
    // Call.
    if (method == "setLanguage") {
        if (auto tts = std::dynamic_pointer_cast<DesktopTextToSpeech>(target)) {
            DesktopJavaObject::Arity(args, 1, method);
            return tts->SetLanguage(*ResolveAs<DesktopLocale>(args, 0, method));
        }
    }
    if (method == "speak") ResolveAs<DesktopJavaObject>(args, 2, method);  // the bundle must be live
    return target->Call(method, args);
}

JavaHandle DesktopJavaBridge::DoNewProxy(std::string_view interfaceName, std::shared_ptr<JavaProxyGate> gate) {
    return Keep(std::make_shared<DesktopJavaProxy>(std::string(interfaceName), std::move(gate)));
}

// Drops this handle only; the object lives on while another handle or shared pointer holds it. A
// second release gives false.
bool DesktopJavaBridge::DoRelease(JavaHandle handle) { return handles_.erase(handle) > 0; }

} // namespace engine
