#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

// A registered operation of one component, as a scene file binds it to an event (a button's
// click). Written in a file as {"target": <object path>, "component": <registered type>,
// "operation": <operation name>}; the component is the target object's first of that type.
struct ComponentCall {
    Ref<Component> target;
    std::string operation;
    std::function<void(Component&)> run;

    // Whether there is something to call: a live target and a known operation.
    bool Valid() const { return target && run; }
    void operator()() const {
        if (Component* t = target.Get(); t && run) run(*t);
    }
};

// An unknown type or operation, or a target without that component, is logged and leaves the
// call empty; only a value that is not such an object is a wrong shape.
template <>
struct FieldCodec<ComponentCall> {
    static bool Read(const nlohmann::json& j, ComponentCall& out, SceneReadContext& ctx);
    static ComponentCall Copy(const ComponentCall& v, const CloneContext& ctx) {
        return {Ref<Component>(ctx.Remap(v.target.Get())), v.operation, v.run};
    }
};

} // namespace engine
