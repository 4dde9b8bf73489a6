#pragma once

#include "engine/core/Object.h"

namespace engine {

// Copies `original` and its subtree under `parent` (nullptr: a root of the active scene), as
// the last child, and returns the copy. Row templates are filled this way.
//
// The copy has the names, active flags and children of the original, in order, and a component
// for each of the original's components whose type is registered in ComponentRegistry: a new
// one (its Awake runs when it is added, as for any component), then given the original's
// enabled flag and registered fields. References into the original subtree point to the
// matching object or component of the copy; references to anything outside it are kept. A
// component whose type is not registered is left out with a warning.
//
// The whole copy is built under an inactive root, so no OnEnable runs while fields still hold
// their defaults; only then does the root take the original's active flag, and OnEnable runs
// with the copied values. The copy of an inactive template is therefore inactive until the
// caller activates it. Start runs on a later frame, as for any new component.
Object& Instantiate(const Object& original, Object* parent);

} // namespace engine
