#include "engine/core/HookGuard.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

std::string Owner(const Weakable* owner) {
    if (!owner || !owner->Alive()) return "el motor";
    if (const auto* component = dynamic_cast<const Component*>(owner)) return "'" + component->GetObject().Path() + "'";
    if (const auto* object = dynamic_cast<const Object*>(owner)) return "'" + object->Path() + "'";
    return "el motor";
}

std::string Reason() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "una excepción desconocida";
    }
}

} // namespace

void LogHookFailure(const Weakable* owner, std::string_view hook) noexcept {
    try {
        Log::Error(std::string(hook) + " de " + Owner(owner) + " falló: " + Reason() + ". El cuadro sigue.");
    } catch (...) {
        // Nothing is left to tell it with: the failure stays unlogged rather than end the program.
    }
}

} // namespace engine
