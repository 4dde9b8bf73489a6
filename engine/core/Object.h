#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectList.h"
#include "engine/core/Ref.h"
#include "engine/core/Weakable.h"

namespace engine {

class Engine;

// Whether searches look into inactive objects too.
enum class Inactive { Exclude, Include };

// A scene object: a name, an active flag, a parent, ordered children and components.
// Parents own their children; the engine owns the roots of the loaded scene.
class Object : public Weakable {
public:
    // Creates an active object as a root of the active scene, or under `parent` (keeping
    // local values).
    static Object& Create(std::string name, Object* parent = nullptr);
    // Destroys `object` (its subtree and components) at the end of the current frame step.
    static void Destroy(Object& object);
    static void Destroy(Component& component);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t InstanceId() const { return instanceId_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Survives scene loads. Only a root can; a child is first made a root.
    void MarkPersistent();
    bool Persistent() const { return persistent_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    Object& Root();
    // Moves this object under `parent` (nullptr: a root of the active scene), as its last child.
    void SetParent(Object* parent);
    size_t ChildCount() const { return children_.size(); }
    Object& Child(size_t index) const { return *children_[index]; }
    Object* FindChild(const std::string& name) const;
    // Finds a descendant by a path of child names separated by '/'.
    Object* FindPath(const std::string& path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsDescendantOf(const Object& other) const;
    // The names from `top` (its root when null, or when `top` is not above it) down to this
    // object, joined with '/'; for the log.
    std::string Path(const Object* top = nullptr) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t index) const { return *components_[index]; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // First T on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const {
        T* found = nullptr;
        Walk(inactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> found;
        Walk(inactive, [&](const Object& o) {
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) found.push_back(t);
            return true;
        });
        return found;
    }
    // First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Depth-first walk of this subtree, parents before children; `visit` returns false to stop.
    // Returns false when stopped.
    template <class F>
    bool Walk(Inactive inactive, F&& visit) const {
        if (inactive == Inactive::Exclude && !activeSelf_) return true;
        if (!visit(*this)) return false;
        for (size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->Walk(inactive, visit)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class Component;
    friend class CreationBatch;
    explicit Object(std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    // Attached without any hook: its batch runs them once every component exists.
    Component& AttachHeld(std::unique_ptr<Component> component);
    std::unique_ptr<Object> Detach();
    void NotifyActiveChanged(bool wasActive);
    void NotifySubtreeActive(bool active);
    void NotifyHierarchyChanged();
    void NotifyChildrenChanged();
    void MarkDestroyed();

    std::string name_;
    std::int64_t instanceId_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    Object* parent_ = nullptr;
    ObjectList children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

} // namespace engine
