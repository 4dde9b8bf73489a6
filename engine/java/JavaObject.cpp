/*
 * Pairs a handle with the bridge that handed it out, so later calls and the release go to that
 * same bridge even if another has been installed since. That bridge must therefore outlive the
 * object. New objects, classes and proxies start from the installed bridge, while a static field
 * is read through the bridge of its class object.
 */
#include "engine/java/JavaObject.h"

#include <span>
#include <utility>

#include "engine/java/JavaError.h"

namespace engine {

// The source is left empty, so its destructor releases nothing and the handle has one owner.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)), handle_(std::exchange(other.handle_, JavaHandle::Null)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    // Without this test, Reset would release the very handle about to be taken over.
    if (this != &other) {
        Reset();
        bridge_ = std::exchange(other.bridge_, nullptr);
        handle_ = std::exchange(other.handle_, JavaHandle::Null);
    }
    return *this;
}

void JavaObject::Reset() {
    if (bridge_ && handle_ != JavaHandle::Null) bridge_->Release(handle_);
    bridge_ = nullptr;
    handle_ = JavaHandle::Null;
}

JavaBridge& JavaObject::Bridge() const {
    // Covers default-built, moved-from and reset objects, and also one whose bridge answered with
    // a null handle.
    if (!bridge_ || handle_ == JavaHandle::Null) throw JavaError("Llamada sobre un objeto Java nulo");
    return *bridge_;
}

JavaObject JavaObject::New(std::string_view className, std::initializer_list<JavaValue> args) {
    JavaBridge& bridge = JavaBridge::Current();
    return {bridge, bridge.NewObject(className, std::span(args.begin(), args.size()))};
}

JavaObject JavaObject::Class(std::string_view className) {
    JavaBridge& bridge = JavaBridge::Current();
    return {bridge, bridge.FindClass(className)};
}

JavaObject JavaObject::CurrentActivity() {
    // The temporary class object lasts until the end of the full expression, so its handle is
    // still live while the field is read.
    return Class(JavaBridge::kActivityClass).GetStatic(JavaBridge::kActivityField);
}

JavaObject JavaObject::Proxy(std::string_view interfaceName, std::unique_ptr<JavaProxyHandler> handler) {
    JavaBridge& bridge = JavaBridge::Current();
    return {bridge, bridge.NewProxy(interfaceName, std::move(handler))};
}

JavaObject JavaObject::GetStatic(std::string_view field) const {
    JavaBridge& bridge = Bridge();
    return {bridge, bridge.GetStaticObject(handle_, field)};
}

int32_t JavaObject::CallInt(std::string_view method, std::initializer_list<JavaValue> args) const {
    return Bridge().CallInt(handle_, method, std::span(args.begin(), args.size()));
}

bool JavaObject::CallBool(std::string_view method, std::initializer_list<JavaValue> args) const {
    return Bridge().CallBool(handle_, method, std::span(args.begin(), args.size()));
}

void JavaObject::Call(std::string_view method, std::initializer_list<JavaValue> args) const {
    Bridge().CallVoid(handle_, method, std::span(args.begin(), args.size()));
}

} // namespace engine
