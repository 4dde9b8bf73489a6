#include "engine/core/CreationBatch.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The first required reference of `c` that is empty or names a component in `leftOut`.
const ComponentField* MissingReference(const Component& c, const std::vector<const Component*>& leftOut) {
    const ComponentType* type = ComponentRegistry::Find(c);
    if (!type) return nullptr;
    for (const ComponentField& field : type->fields) {
        if (!field.target || field.optional) continue;
        const Weakable* target = field.target(c);
        if (!target || std::ranges::count(leftOut, dynamic_cast<const Component*>(target)) > 0) return &field;
    }
    return nullptr;
}

} // namespace

void CreationBatch::HoldRoot(Object& root, bool active) {
    root.SetActive(false);
    roots_.push_back({Ref<Object>(root), active});
}

Component& CreationBatch::Add(const ComponentType& type, Object& object) {
    Component& component = object.AttachHeld(type.create());
    components_.emplace_back(component);
    return component;
}

std::vector<const Component*> CreationBatch::LeaveOutIncomplete() const {
    std::vector<const Component*> leftOut;
    // Again until nothing more is left out: leaving one out can break what refers to it.
    for (bool more = true; more;) {
        more = false;
        for (const Ref<Component>& ref : components_) {
            const Component* c = ref.Get();
            if (!c || std::ranges::count(leftOut, c) > 0) continue;
            const ComponentField* missing = MissingReference(*c, leftOut);
            if (!missing) continue;
            Log::Error("'" + c->GetObject().Path() + "' (" + ComponentRegistry::Find(*c)->name + "): la referencia \"" +
                       missing->name + "\" no apunta a nada que funcione; el componente queda sin activar.");
            leftOut.push_back(c);
            more = true;
        }
    }
    return leftOut;
}

void CreationBatch::Finish() {
    const std::vector<const Component*> leftOut = LeaveOutIncomplete();
    auto live = [&leftOut](const Ref<Component>& ref) {
        Component* c = ref.Get();
        return c && std::ranges::count(leftOut, c) == 0 ? c : nullptr;
    };
    // Every creation hook before any component is let go: one hook may switch on what another
    // component of the batch has not yet prepared. A component left out stays held for good.
    for (const Ref<Component>& ref : components_)
        if (Component* c = live(ref)) c->Awake();
    for (const Ref<Component>& ref : components_)
        if (Component* c = live(ref)) c->held_ = false;
    for (const Root& root : roots_)
        if (Object* o = root.object.Get()) o->SetActive(root.active);
    // Objects a hook moved out from under the roots are active by their own flags already.
    for (const Ref<Component>& ref : components_)
        if (Component* c = live(ref); c && !c->pendingDestroy_ && c->IsActiveAndEnabled()) c->NotifyActive(true);
}

} // namespace engine
