#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (!AssignIfDifferent(enabled_, enabled)) return;
    if (!pendingDestroy_ && object_->ActiveInHierarchy()) NotifyActive(enabled);
}

void Component::NotifyActive(bool active) {
    if (held_ || active == enabledNotified_) return;
    enabledNotified_ = active;
    if (!active) {
        OnDisable();
        return;
    }
    OnEnable();
    // Queued only now, so components that wait inactive (row templates) cost no frame anything.
    if (!started_) Engine::Current().QueueStart(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

void Component::StartTask(Task task) {
    // Finished tasks are swept once the list has doubled since the last sweep, so a screen that
    // starts a task per row (a picture each) starts n of them in time linear in n.
    if (tasks_.size() >= sweepAt_) {
        std::erase_if(tasks_, [](const Task& t) { return t.Done(); });
        sweepAt_ = std::max(kFirstSweep, 2 * tasks_.size());
    }
    task.Start();
    if (!task.Done()) tasks_.push_back(std::move(task));
}

size_t Component::RunningTaskCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.Done(); }));
}

} // namespace engine
