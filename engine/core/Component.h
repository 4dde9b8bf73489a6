#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Weakable.h"

namespace engine {

class Object;
class Engine;

// Behaviour attached to a scene object. Hooks, in order: Awake at creation; OnEnable when it
// becomes active and enabled; Start before its first Update; Update once per frame while its
// object is active in the hierarchy and it is enabled; OnDisable; OnDestroy.
class Component : public Weakable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    std::int64_t InstanceId() const { return instanceId_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs `task` at once up to its first wait; the component owns it from then on, and it
    // ends (its frame destroyed, nothing resumed) when the component is destroyed.
    void StartTask(Task task);
    // Ends every task this component owns. Not from inside one of them: its frame would be
    // destroyed while it runs.
    void StopAllTasks() { tasks_.clear(); }
    size_t RunningTaskCount() const;

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object, or one of its ancestors, was moved under another parent.
    virtual void OnHierarchyChanged() {}
    // A child was added to, removed from or reordered within this component's object.
    virtual void OnChildrenChanged() {}

private:
    friend class Object;
    friend class Engine;
    friend class CreationBatch;

    // Runs OnEnable or OnDisable when the component's state really changes; a component enabled
    // for the first time is queued to start.
    void NotifyActive(bool active);

    Object* object_ = nullptr;
    std::int64_t instanceId_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    // Created with a batch (a scene file, a copy) that has not finished, or left out by it for a
    // missing reference: no hook runs (OnDestroy neither, its Awake never ran).
    bool held_ = false;
    std::vector<Task> tasks_;
    static constexpr size_t kFirstSweep = 8;
    size_t sweepAt_ = kFirstSweep;  // the size at which finished tasks are next swept
};

} // namespace engine
