#pragma once

namespace engine {

// Registers the image target, with its fields, in the binding table, so scene files can place
// targets: "targetName" (text), "picture" (a .png under the assets folder) and "content" (the
// path of the object shown while the target is tracked); the camera view (its colour, the
// objects it shows by the camera's state, the outlines' colour and width) and the camera's
// stand-in pictures. Calling it again does no harm.
void RegisterArTypes();

} // namespace engine
