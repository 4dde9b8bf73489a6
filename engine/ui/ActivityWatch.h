#pragma once

namespace engine {

class Object;

// Notices UI objects being shown and hidden with SetActive. The runtime does not call
// OnEnable / OnDisable when an object's active flag flips after its components were first
// enabled, so the UI compares, once per frame, each object's flag under every canvas with the one
// it saw last time; a flip lays the tree out again and draws again. The walk stops at inactive
// objects, so hidden subtrees cost nothing.
class ActivityWatch {
public:
    // Every canvas tree.
    static void Poll();
    // One tree, from its root (ForceUpdate uses it).
    static void Poll(Object& root);
};

} // namespace engine
