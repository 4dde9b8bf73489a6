#pragma once

namespace servicio {

// What one worker of a pool keeps between its tasks (working memory, say) while it has work.
// Made on the worker's own thread, which owns it; told when the worker finds nothing queued, so
// an idle pool holds no more than it did before its first task.
class Puesto {
public:
    virtual ~Puesto() = default;
    // Gives back what was kept for the next task; the next task takes it again.
    virtual void Descansar() = 0;
};

}  // namespace servicio
