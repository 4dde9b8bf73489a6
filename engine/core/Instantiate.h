#pragma once

#include "engine/core/Object.h"

namespace engine {

// Copies `original` and its subtree under `parent` (nullptr: a root of the active scene), as
// the last child, and returns the copy. Row templates are filled this way.
//
// The copy has the names, active flags and children of the original, in order, and a component
// for each of the original's components whose type is registered in ComponentRegistry, given
// the original's enabled flag and registered fields. References into the original subtree point
// to the matching object or component of the copy; references to anything outside it are kept.
// A component whose type is not registered is left out with a warning.
//
// The copy is made as a scene file is read (CreationBatch): every object and component, then
// every field, under an inactive root and before any hook; then the creation hooks (Awake) in
// hierarchy order, seeing the copied values; only then does the root take the original's active
// flag, and OnEnable runs. The copy of an inactive template is therefore inactive until the
// caller activates it. Start runs on a later frame, as for any new component.
Object& Instantiate(const Object& original, Object* parent);

} // namespace engine
