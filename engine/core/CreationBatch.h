#pragma once

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Objects and components created together, as a scene file or a copy creates them: every
// component first, without any hook; then the caller sets every field and reference; then
// Finish runs the creation hooks (Awake) in the order the components were added, which is
// hierarchy order, and only then activates. So a creation hook sees its own fields and finds every
// other component of the batch, whatever its place in the file.
//
// The batch's roots stay inactive until Finish gives them their flags. Until then no OnEnable
// runs for a component of the batch, also when a creation hook moves its object onto a root of
// its own or switches something on; such components are enabled, in their order, once the roots
// have their flags.
//
// A component whose required reference field is empty, or names a component of the batch that
// is left out itself, is left out: logged, and none of its hooks ever runs, since its code may
// use the reference unchecked. A broken scene file loads without the parts it cannot wire.
class CreationBatch {
public:
    CreationBatch() = default;
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

    // A root of the batch, just created: inactive until the batch finishes, then `active`.
    void HoldRoot(Object& root, bool active);
    // A new component of `type` on `object`, its hooks held back.
    Component& Add(const ComponentType& type, Object& object);
    void Finish();

private:
    // The components left out, found before any hook runs.
    std::vector<const Component*> LeaveOutIncomplete() const;

    struct Root {
        Ref<Object> object;
        bool active;
    };
    std::vector<Root> roots_;
    std::vector<Ref<Component>> components_;
};

} // namespace engine
