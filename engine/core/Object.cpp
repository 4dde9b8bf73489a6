/*
 * Keeps the ownership tree and tells components about changes in it. An object is held by its
 * parent's children_ or, as a root, by the engine's roots_, and SetParent moves it between those
 * lists through Detach. Activity in the hierarchy is computed from the flags up to the root, so an
 * operation that may alter it takes the old value first and notifies only on a difference. Loops
 * that call component hooks go by index and read the size on each turn, because a hook may add to
 * the list being walked.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {
    Engine& engine = Engine::Current();
    instanceId_ = engine.NextInstanceId();
    ++engine.liveObjects_;
}

Object::~Object() {
    Revoke();
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
    // An object may outlive the engine, so the count is touched only while there is a current one.
    if (Engine::HasCurrent()) --Engine::Current().liveObjects_;
}

Object& Object::Create(std::string name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object& object = *owned;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(std::move(owned));
        parent->NotifyChildrenChanged();
    } else {
        Engine::Current().AdoptRoot(std::move(owned));
    }
    return object;
}

void Object::Destroy(Object& object) {
    // An object already marked, by itself or along with an ancestor, is not queued a second time.
    if (object.pendingDestroy_) return;
    object.MarkDestroyed();
    Engine::Current().QueueDestroy(object);
}

void Object::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    Engine::Current().QueueDestroy(component);
}

void Object::MarkDestroyed() {
    pendingDestroy_ = true;
    // Marking takes effect at once: GetComponent passes over these components although they still
    // exist until the queue is processed.
    for (auto& c : components_) c->pendingDestroy_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    NotifyActiveChanged(was);
}

void Object::NotifyActiveChanged(bool wasActive) {
    const bool now = ActiveInHierarchy();
    // Switching on a child of an inactive parent leaves it inactive before and after, so no hook
    // runs.
    if (now != wasActive) NotifySubtreeActive(now);
}

// This object (whatever its own flag, which is what just changed) and every descendant whose
// own flag is on change state together.
void Object::NotifySubtreeActive(bool active) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.pendingDestroy_ && c.enabled_) c.NotifyActive(active);
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->NotifySubtreeActive(active);
}

void Object::MarkPersistent() {
    // The order matters: only a root may carry the flag, and SetParent clears it when an object
    // goes under a parent.
    if (parent_) SetParent(nullptr);
    persistent_ = true;
}

Object& Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Passes ownership to the caller and leaves parent_ as it was. The caller must store the pointer,
// or the object is destroyed with it.
std::unique_ptr<Object> Object::Detach() {
    auto& list = parent_ ? parent_->children_ : Engine::Current().roots_;
    const size_t at = list.IndexOf(this);
    assert(at != list.size());
    return list.Take(at);
}

void Object::SetParent(Object* parent) {
    if (parent == parent_) return;
    assert((!parent || (parent != this && !parent->IsDescendantOf(*this))) && "SetParent: ciclo en la jerarquía");
    // Taken before the move, while parent_ still leads to the old ancestors.
    const bool was = ActiveInHierarchy();
    Object* oldParent = parent_;
    std::unique_ptr<Object> owned = Detach();
    parent_ = parent;
    if (parent) {
        persistent_ = false;
        parent->children_.push_back(std::move(owned));
    } else {
        Engine::Current().roots_.push_back(std::move(owned));
    }
    // Hooks wait until both lists and parent_ agree, so they see the finished tree.
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
    NotifyHierarchyChanged();
    NotifyActiveChanged(was);
}

bool Object::IsDescendantOf(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

std::string Object::Path(const Object* top) const {
    std::string path = name_;
    // For C under B under A, the path is "A/B/C"; with B as top the loop stops there and gives
    // "B/C".
    for (const Object* o = this; o != top && o->parent_; o = o->parent_) path = o->parent_->name_ + "/" + path;
    return path;
}

Object* Object::FindChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Object* Object::FindPath(const std::string& path) const {
    const Object* o = this;
    size_t start = 0;
    while (o && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "a//b" finds the same object as "a/b", and an empty path
        // gives this object itself.
        if (!part.empty()) o = o->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(o);
}

size_t Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Current().roots_;
    const size_t at = list.IndexOf(this);
    return at < list.size() ? at : 0;
}

void Object::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : Engine::Current().roots_;
    const size_t from = SiblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    // Take runs first, so index is the final position: moving A from 0 to 2 in A, B, C leaves B, C
    // and inserts A at the end.
    list.Insert(index, list.Take(from));
    if (parent_) parent_->NotifyChildrenChanged();
}

void Object::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : Engine::Current().roots_;
    SetSiblingIndex(list.size() - 1);
}

Component& Object::AttachHeld(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.object_ = this;
    c.instanceId_ = Engine::Current().NextInstanceId();
    c.held_ = true;
    components_.push_back(std::move(owned));
    return c;
}

Component& Object::Attach(std::unique_ptr<Component> owned) {
    Component& c = AttachHeld(std::move(owned));
    c.held_ = false;
    c.Awake();
    // Tested after Awake, which may have disabled the component, deactivated the object or asked
    // for destruction.
    if (c.enabled_ && ActiveInHierarchy() && !c.pendingDestroy_) c.NotifyActive(true);
    return c;
}

void Object::NotifyHierarchyChanged() {
    // Inactive objects are included, since their place in the hierarchy changes too.
    Walk(Inactive::Include, [](const Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->OnHierarchyChanged();
        return true;
    });
}

void Object::NotifyChildrenChanged() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnChildrenChanged();
}

} // namespace engine
