#pragma once

namespace engine {

// Registers the image target, with its fields, in the binding table, so scene files can place
// targets: "targetName" (text), "picture" (a .png under the assets folder) and "content" (the
// path of the object shown while the target is tracked). Calling it again does no harm.
void RegisterArTypes();

} // namespace engine
