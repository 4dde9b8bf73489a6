#include "engine/core/CreationBatch.h"

namespace engine {

void CreationBatch::HoldRoot(Object& root, bool active) {
    root.SetActive(false);
    roots_.push_back({Ref<Object>(root), active});
}

Component& CreationBatch::Add(const ComponentType& type, Object& object) {
    Component& component = object.AttachHeld(type.create());
    components_.emplace_back(component);
    return component;
}

void CreationBatch::Finish() {
    // Every creation hook before any component is let go: one hook may switch on what another
    // component of the batch has not yet prepared.
    for (const Ref<Component>& ref : components_)
        if (Component* c = ref.Get()) c->Awake();
    for (const Ref<Component>& ref : components_)
        if (Component* c = ref.Get()) c->held_ = false;
    for (const Root& root : roots_)
        if (Object* o = root.object.Get()) o->SetActive(root.active);
    // Objects a hook moved out from under the roots are active by their own flags already.
    for (const Ref<Component>& ref : components_)
        if (Component* c = ref.Get(); c && !c->pendingDestroy_ && c->IsActiveAndEnabled()) c->NotifyActive(true);
}

} // namespace engine
