#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

// One field of a component type, by the name scene files use (the name the code uses).
struct ComponentField {
    std::string name;
    // Sets the field from a scene file's value; false when the value has the wrong shape.
    std::function<bool(Component&, const nlohmann::json&, SceneReadContext&)> read;
    // Copies the field from an original to its copy.
    std::function<void(const Component& from, Component& to, const CloneContext&)> copy;
    // A reference field's target now (null when it names nothing). A component whose required
    // reference is empty never runs (see CreationBatch); `optional` marks one its code checks.
    std::function<const Weakable*(const Component&)> target;
    bool optional = false;
};

// A public operation of a component type that scene files can bind to an event (a button's
// click), by name.
struct ComponentOperation {
    std::string name;
    std::function<void(Component&)> run;
};

// What the runtime knows of a component type: how to add one to an object, how to find one on
// an object, its fields and its operations.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(Object&)> add;
    // A new component, not yet attached (CreationBatch attaches it and runs its hooks later).
    std::function<std::unique_ptr<Component>()> create;
    std::function<Component*(const Object&)> find;
    std::vector<ComponentField> fields;
    std::vector<ComponentOperation> operations;
    // Types its object must also carry (a picture needs its rect): a scene file that leaves one
    // out gets it added.
    std::vector<std::string> needs;

    const ComponentOperation* FindOperation(std::string_view operation) const {
        for (const ComponentOperation& op : operations)
            if (op.name == operation) return &op;
        return nullptr;
    }
};

template <class T>
class ComponentTypeBuilder;

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// The table of component types that scene files and Instantiate can create. Each area
// registers its types once at start-up (e.g. RegisterUiTypes()); registering a name twice
// replaces the entry.
class ComponentRegistry {
public:
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const Component& component);

private:
    template <class T>
    friend class ComponentTypeBuilder;
    static ComponentType& Add(ComponentType type);
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    // A public data member. A reference (a Ref) is required unless Optional follows.
    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        ComponentField& field = type_.fields.emplace_back();
        field.name = std::move(name);
        field.read = [member](Component& c, const nlohmann::json& j, SceneReadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        field.copy = [member](const Component& from, Component& to, const CloneContext& ctx) {
            static_cast<T&>(to).*member = FieldCodec<V>::Copy(static_cast<const T&>(from).*member, ctx);
        };
        if constexpr (IsRef<V>::value)
            field.target = [member](const Component& c) -> const Weakable* {
                return (static_cast<const T&>(c).*member).Get();
            };
        return *this;
    }

    // The reference field just added may stay empty: the component's code checks it.
    ComponentTypeBuilder& Optional() {
        type_.fields.back().optional = true;
        return *this;
    }

    // A value behind a getter and a setter (the setter may have effects, e.g. marking a
    // layout dirty). References read from a file are set once the file's tree exists.
    template <class V, class G, class S>
    ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
        type_.fields.push_back(
            {std::move(name),
             [getter, setter](Component& c, const nlohmann::json& j, SceneReadContext& ctx) {
                 auto value = std::make_shared<V>(std::invoke(getter, static_cast<T&>(c)));
                 if (!FieldCodec<V>::Read(j, *value, ctx)) return false;
                 // Deferred so references resolved later are applied too.
                 T* target = &static_cast<T&>(c);
                 Ref<T> alive(target);
                 ctx.Defer([alive, value, setter] {
                     if (T* t = alive.Get()) std::invoke(setter, *t, *value);
                 });
                 return true;
             },
             [getter, setter](const Component& from, Component& to, const CloneContext& ctx) {
                 std::invoke(setter, static_cast<T&>(to),
                             FieldCodec<V>::Copy(std::invoke(getter, static_cast<const T&>(from)), ctx));
             },
             nullptr,  // a setter takes what it is given, an empty reference too
             false});
        return *this;
    }

    // Its objects always carry a component of the type registered as `type` too.
    ComponentTypeBuilder& Needs(std::string type) {
        type_.needs.push_back(std::move(type));
        return *this;
    }

    // A public operation without arguments, for scene files to bind to events.
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)()) {
        type_.operations.push_back(
            {std::move(name), [operation](Component& c) { (static_cast<T&>(c).*operation)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](Object& o) -> Component& { return o.AddComponent<T>(); };
    type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    type.find = [](const Object& o) -> Component* { return o.GetComponent<T>(); };
    return ComponentTypeBuilder<T>(Add(std::move(type)));
}

} // namespace engine
