/*
 * Answers the bridge's operations from memory: handles are numbers held in a set while live, and
 * call results come from a table keyed by method name.
 */
#include "engine/java/ScriptedJavaBridge.h"

#include "engine/java/JavaError.h"

namespace engine {

JavaHandle ScriptedJavaBridge::Fresh() {
    // The first handle is 1, so none equals Null, and a released number is not handed out again.
    const auto handle = static_cast<JavaHandle>(++lastHandle_);
    live_.insert(handle);
    return handle;
}

void ScriptedJavaBridge::RequireLive(JavaHandle handle, std::string_view what) const {
    if (!live_.contains(handle)) throw JavaError("Referencia Java no válida para " + std::string(what));
}

JavaHandle ScriptedJavaBridge::DoFindClass(std::string_view) { return Fresh(); }

JavaHandle ScriptedJavaBridge::DoGetStaticObject(JavaHandle javaClass, std::string_view field) {
    RequireLive(javaClass, field);
    return Fresh();
}

JavaHandle ScriptedJavaBridge::DoNewObject(std::string_view className, std::span<const JavaValue> args) {
    for (const JavaValue& arg : args)
        if (const auto* handle = std::get_if<JavaHandle>(&arg)) RequireLive(*handle, className);
    return Fresh();
}

JavaValue ScriptedJavaBridge::DoCall(JavaHandle object, std::string_view method, std::span<const JavaValue>) {
    RequireLive(object, method);
    // Recorded after the check, so a call on a dead handle leaves no entry.
    calls_.emplace_back(method);
    const auto answer = answers_.find(method);
    // An unscripted method gives the empty value, which CallVoid accepts and CallInt and CallBool
    // reject.
    return answer == answers_.end() ? JavaValue{} : answer->second;
}

JavaHandle ScriptedJavaBridge::DoNewProxy(std::string_view, std::shared_ptr<JavaProxyGate>) { return Fresh(); }

} // namespace engine
