#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/java/JavaError.h"
#include "engine/java/JavaValue.h"

namespace engine {

// An object on the desktop's stand-in Java side. The plain ones (the activity, a class, a bundle)
// are only this: a class name and no methods.
class DesktopJavaObject {
public:
    explicit DesktopJavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~DesktopJavaObject() = default;
    DesktopJavaObject(const DesktopJavaObject&) = delete;
    DesktopJavaObject& operator=(const DesktopJavaObject&) = delete;

    const std::string& ClassName() const { return className_; }
    virtual JavaValue Call(std::string_view method, std::span<const JavaValue> args);

    // Argument `index` of `method` as a T, or the exception Java would raise for a wrong call.
    template <class T>
    static const T& Arg(std::span<const JavaValue> args, size_t index, std::string_view method) {
        const T* value = index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
        if (!value) throw JavaError("Argumentos no válidos para " + std::string(method));
        return *value;
    }
    static void Arity(std::span<const JavaValue> args, size_t count, std::string_view method);

private:
    std::string className_;
};

} // namespace engine
