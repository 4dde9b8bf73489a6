/*
 * Reads an event binding in two stages. The component type and operation are looked up in the
 * registry at once, while the target object is looked up in a deferred step, when the objects of
 * the file can be found by path. Until that step succeeds the call stays empty and does nothing
 * when invoked.
 */
#include "engine/core/ComponentCall.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

const std::string* Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

} // namespace

bool FieldCodec<ComponentCall>::Read(const nlohmann::json& j, ComponentCall& out, SceneReadContext& ctx) {
    if (!j.is_object()) return false;
    const std::string* path = Text(j, "target");
    const std::string* typeName = Text(j, "component");
    const std::string* operation = Text(j, "operation");
    if (!path || !typeName || !operation) return false;
    // Cleared only once the shape is known to be right, so a malformed value leaves the previous
    // call untouched.
    out = {};
    const ComponentType* type = ComponentRegistry::Find(*typeName);
    if (!type) {
        ctx.warn("la llamada a '" + *operation + "' nombra el tipo '" + *typeName + "', que no está registrado; se omite.");
        return true;
    }
    const ComponentOperation* op = type->FindOperation(*operation);
    if (!op) {
        ctx.warn("'" + *typeName + "' no tiene la operación '" + *operation + "'; se omite.");
        return true;
    }
    ComponentCall* target = &out;
    // The path, name and function are copied because the step may run after this method's locals
    // are gone. `out` and `ctx` are held by address, so both must stay in place until then.
    ctx.Defer([target, path = *path, type, run = op->run, name = op->name, warn = ctx.warn, &ctx] {
        Object* o = ctx.findObject(path);
        if (!o) return;
        Component* component = type->find(*o);
        if (!component) {
            warn("'" + path + "' no tiene un componente '" + type->name + "' para la llamada a '" + name + "'; se omite.");
            return;
        }
        *target = {Ref<Component>(component), name, run};
    });
    return true;
}

} // namespace engine
