#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/java/JavaBridge.h"
#include "engine/java/JavaValue.h"

namespace engine {

// Owns one handle of the current Java bridge and releases it when it goes, on every path, an
// exception included. Move-only.
class JavaObject {
public:
    JavaObject() = default;
    // Takes over `handle`, handed out by `bridge`.
    JavaObject(JavaBridge& bridge, JavaHandle handle) : bridge_(&bridge), handle_(handle) {}
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    ~JavaObject() { Reset(); }

    // A new object of `className` built with `args`.
    static JavaObject New(std::string_view className, std::initializer_list<JavaValue> args = {});
    // The class itself, for its static fields.
    static JavaObject Class(std::string_view className);
    // The activity the app runs in; the class handle used to reach it is released at once.
    static JavaObject CurrentActivity();
    // A proxy implementing `interfaceName` with `handler` (see JavaBridge::NewProxy).
    static JavaObject Proxy(std::string_view interfaceName, std::unique_ptr<JavaProxyHandler> handler);

    JavaObject GetStatic(std::string_view field) const;
    int32_t CallInt(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    bool CallBool(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    void Call(std::string_view method, std::initializer_list<JavaValue> args = {}) const;

    explicit operator bool() const { return handle_ != JavaHandle::Null; }
    JavaHandle Handle() const { return handle_; }
    // Releases the handle now.
    void Reset();

private:
    JavaBridge& Bridge() const;

    JavaBridge* bridge_ = nullptr;
    JavaHandle handle_ = JavaHandle::Null;
};

} // namespace engine
