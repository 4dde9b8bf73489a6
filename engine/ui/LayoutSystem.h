#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

class LayoutPass;
class Object;

// The deferred layout. A change that can alter sizes (a text, a size, a child shown or
// hidden, a group's settings) marks its tree; once per frame, in the Layout step, each marked
// tree is laid out once however many changes it had: first every width, top-down, then every
// height, so texts are measured at their final widths. Values the pass sets do not mark anything,
// so the pass never feeds itself.
class LayoutSystem {
public:
    // Lays out the tree `object` belongs to on the next pass.
    static void MarkDirty(Object& object);
    // The Layout step: lays out every marked tree.
    static void RunPending();
    // Lays out the whole tree of `rt` now, so its sizes can be read in the same frame.
    static void ForceUpdate(LayoutRect& rt);
    static void ForceUpdate(Object& object);

    // How many trees have been laid out so far (tests check that changes are batched).
    static uint64_t TreesLaidOut();

private:
    static void LayOut(Object& root);
    static void Walk(Object& object, const RectFrame& parentFrame, Axis axis, LayoutPass& pass);
};

} // namespace engine
