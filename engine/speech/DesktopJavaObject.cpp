#include "engine/speech/DesktopJavaObject.h"

namespace engine {

JavaValue DesktopJavaObject::Call(std::string_view method, std::span<const JavaValue>) {
    throw JavaError("NoSuchMethodError: " + className_ + "." + std::string(method));
}

void DesktopJavaObject::Arity(std::span<const JavaValue> args, size_t count, std::string_view method) {
    if (args.size() != count) throw JavaError("Número de argumentos no válido para " + std::string(method));
}

} // namespace engine
