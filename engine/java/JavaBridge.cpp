/*
 * Hands the backend's operations to callers and keeps the books common to all backends. A non-null
 * handle raises the live count when it is handed out and lowers it when the backend accepts its
 * release. Calls go through DoCall, whose variant result must then hold the type the caller asked
 * for. A proxy's gate is kept here under its handle, so that Release can close it before the
 * backend lets the reference go.
 */
#include "engine/java/JavaBridge.h"

#include <string>
#include <utility>
#include <variant>

#include "engine/core/InstalledService.h"
#include "engine/java/JavaError.h"

namespace engine {
namespace {

InstalledService<JavaBridge> installed("JavaBridge");

} // namespace

JavaBridge& JavaBridge::Current() { return installed.Get(); }

std::unique_ptr<JavaBridge> JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) {
    return installed.Install(std::move(bridge));
}

JavaHandle JavaBridge::Counted(JavaHandle handle) {
    // Null is left out because Release returns early for it, so the count would never come back
    // down.
    if (handle != JavaHandle::Null) ++live_;
    return handle;
}

JavaHandle JavaBridge::FindClass(std::string_view className) { return Counted(DoFindClass(className)); }

JavaHandle JavaBridge::GetStaticObject(JavaHandle javaClass, std::string_view field) {
    return Counted(DoGetStaticObject(javaClass, field));
}

JavaHandle JavaBridge::NewObject(std::string_view className, std::span<const JavaValue> args) {
    return Counted(DoNewObject(className, args));
}

template <class T>
T JavaBridge::Expect(JavaHandle object, std::string_view method, std::span<const JavaValue> args, const char* kind) {
    JavaValue result = DoCall(object, method, args);
    // The alternative must match exactly: an empty result, or a bool where an int is wanted,
    // throws. By then the method has already run.
    if (const T* value = std::get_if<T>(&result)) return *value;
    throw JavaError("El método " + std::string(method) + " no devuelve " + kind);
}

int32_t JavaBridge::CallInt(JavaHandle object, std::string_view method, std::span<const JavaValue> args) {
    return Expect<int32_t>(object, method, args, "un entero");
}

bool JavaBridge::CallBool(JavaHandle object, std::string_view method, std::span<const JavaValue> args) {
    return Expect<bool>(object, method, args, "un booleano");
}

void JavaBridge::CallVoid(JavaHandle object, std::string_view method, std::span<const JavaValue> args) {
    DoCall(object, method, args);
}

JavaHandle JavaBridge::NewProxy(std::string_view interfaceName, std::unique_ptr<JavaProxyHandler> handler) {
    auto gate = std::make_shared<JavaProxyGate>(std::move(handler));
    // If the backend throws here, neither the count nor the map has changed.
    const JavaHandle handle = Counted(DoNewProxy(interfaceName, gate));
    proxies_[handle] = std::move(gate);
    return handle;
}

void JavaBridge::Release(JavaHandle handle) {
    if (handle == JavaHandle::Null) return;
    if (auto it = proxies_.find(handle); it != proxies_.end()) {
        it->second->Close();
        // The gate may live on in Java's hands; its later drops are still counted there.
        closed_.push_back(it->second);
        proxies_.erase(it);
    }
    // The count falls only for a handle the backend knew, so releasing the same one twice lowers
    // it once.
    if (DoRelease(handle)) --live_;
}

uint64_t JavaBridge::DroppedProxyCalls() const {
    uint64_t dropped = 0;
    for (const auto& gate : closed_) dropped += gate->Dropped();
    return dropped;
}

} // namespace engine
