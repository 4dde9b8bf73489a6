/*
 * Keeps the count in the current UiSystem, so engines do not share it.
 */
#include "engine/ui/VisualChanges.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void VisualChanges::Raise() { ++UiSystem::Current().visualChanges_; }

uint64_t VisualChanges::Count() { return UiSystem::Current().visualChanges_; }

} // namespace engine
