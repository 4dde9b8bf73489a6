/*
 * Clones an object tree in three passes over a plan: create the objects, add the registered
 * components, then copy enabled flags and fields. The first two passes record original-to-copy
 * pairs in the CloneContext, which each field copier receives in the third. The CreationBatch
 * holds the new root from the moment it is created, and its Finish has to come last, once the
 * values are in place.
 */
#include "engine/core/Instantiate.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kNoParent = static_cast<size_t>(-1);

struct PlannedObject {
    const Object* original;
    size_t parent;  // index in the plan, or kNoParent for the copy's root
};

struct CopiedComponent {
    const Component* original;
    Component* copy;
    const ComponentType* type;
};

// The subtree in hierarchy order, taken before anything is created: the copy may be placed
// inside the original itself, and must not copy itself.
void Plan(const Object& object, size_t parent, std::vector<PlannedObject>& plan) {
    // The index is taken before the push, so it is this object's own position, which its children
    // get as parent. A root with children A and B, where A has child C, gives the order root, A,
    // C, B with parents kNoParent, 0, 1, 0.
    const size_t index = plan.size();
    plan.push_back({&object, parent});
    for (size_t i = 0; i < object.ChildCount(); ++i) Plan(object.Child(i), index, plan);
}

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

} // namespace

Object& Instantiate(const Object& original, Object* parent) {
    std::vector<PlannedObject> plan;
    Plan(original, kNoParent, plan);

    CloneContext context;
    CreationBatch batch;
    std::vector<Object*> copies;
    copies.reserve(plan.size());
    for (const PlannedObject& planned : plan) {
        const bool isRoot = planned.parent == kNoParent;
        // A parent precedes its children in the plan, and copies grows in step with it, so
        // copies[planned.parent] is already filled here.
        Object& copy = Object::Create(planned.original->Name(), isRoot ? parent : copies[planned.parent]);
        if (isRoot)
            batch.HoldRoot(copy, original.ActiveSelf());
        else
            copy.SetActive(planned.original->ActiveSelf());
        context.objects.emplace(planned.original, &copy);
        copies.push_back(&copy);
    }

    // Every component exists before any field is copied, so references between them remap
    // whatever their order in the tree.
    std::vector<CopiedComponent> components;
    for (size_t i = 0; i < plan.size(); ++i) {
        const Object& from = *plan[i].original;
        for (size_t c = 0; c < from.ComponentCount(); ++c) {
            const Component& component = from.ComponentAt(c);
            const ComponentType* type = ComponentRegistry::Find(component);
            if (!type) {
                Log::Warning("Instantiate: el componente '" + TypeName(component) + "' de '" +
                             from.Path(&original) + "' no está registrado; la copia queda sin él.");
                continue;
            }
            Component& copy = batch.Add(*type, *copies[i]);
            context.components.emplace(&component, &copy);
            components.push_back({&component, &copy, type});
        }
    }
    for (const CopiedComponent& c : components) {
        c.copy->SetEnabled(c.original->Enabled());
        for (const ComponentField& field : c.type->fields) field.copy(*c.original, *c.copy, context);
    }

    batch.Finish();
    return *copies.front();
}

} // namespace engine
