#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Object;
class ScrollRect;
class Selectable;

// The UI's input: touches (press, move, release) at screen points, the wheel, and keys for the
// focused input field. Events wait in a queue until the frame's Input step hands them out, in
// order, to the controls they land on (see UiRaycast).
//
// A press goes to the nearest control up the parent chain from the graphic hit; it clicks when
// released over that same control. A press that moves 10 pixels or more becomes a drag of the
// nearest scroll view instead, and no longer clicks; a slider follows the finger from the start.
// A press that lands outside the focused input field takes its focus away.
//
// Points are in screen pixels with y from the bottom edge; FromTopLeft converts a window's
// top-left pixel coordinates.
class UiInput {
public:
    static constexpr float kDragThreshold = 10;

    void Press(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    void Click(Vector2 screenPoint);
    // Wheel steps: positive up (and right).
    void Wheel(Vector2 screenPoint, Vector2 steps);
    void Type(std::string text);
    void Backspace();
    void Enter();
    // The platform's back key (Escape on the desktop). The toolkit gives it no meaning of its
    // own: whatever listens to BackKey decides what going back is on its screen.
    void Back();
    static Event<>& BackKey();

    static Vector2 FromTopLeft(Vector2 pixel);

    // Hands out the queued events now (the Input step does this every frame).
    void Dispatch();
    size_t QueuedCount() const { return queue_.size(); }

private:
    enum class Kind { Press, Move, Release, Wheel, Type, Backspace, Enter, Back };
    struct Queued {
        Kind kind;
        Vector2 point;
        Vector2 steps;
        std::string text;
    };

    void HandlePress(Vector2 point);
    void HandleMove(Vector2 point);
    void HandleRelease(Vector2 point);
    void HandleWheel(Vector2 point, Vector2 steps);
    void HandleKeys(const Queued& event);
    static Selectable* ControlAt(Vector2 point, Object** hitObject);

    std::vector<Queued> queue_;
    bool down_ = false;
    bool dragging_ = false;
    Vector2 pressPoint_;
    Vector2 lastPoint_;
    Ref<Selectable> pressed_;
    Ref<ScrollRect> scroll_;
};

} // namespace engine
