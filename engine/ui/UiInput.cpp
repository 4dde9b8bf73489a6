/*
 * Queues pointer and key events, then plays them back in order to the controls and scroll views
 * they concern. A press settles which control and which scroll view the touch belongs to, and
 * later moves and the release go to that pair, not to whatever lies under the pointer by then.
 * Once a scroll starts, the control is let go, so a touch that scrolled does not click. Keys go to
 * the focused input field.
 */
#include "engine/ui/UiInput.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

template <class T>
T* NearestUp(Object* object) {
    // Starts at the object itself. A disabled component does not end the search: an enabled one
    // further up is still found. A null object gives nullptr.
    for (Object* o = object; o; o = o->Parent())
        if (T* t = o->GetComponent<T>(); t && t->IsActiveAndEnabled()) return t;
    return nullptr;
}

} // namespace

void UiInput::Press(Vector2 screenPoint) { queue_.push_back({Kind::Press, screenPoint, {}, {}}); }
void UiInput::Move(Vector2 screenPoint) { queue_.push_back({Kind::Move, screenPoint, {}, {}}); }
void UiInput::Release(Vector2 screenPoint) { queue_.push_back({Kind::Release, screenPoint, {}, {}}); }

void UiInput::Click(Vector2 screenPoint) {
    Press(screenPoint);
    Release(screenPoint);
}

void UiInput::Wheel(Vector2 screenPoint, Vector2 steps) { queue_.push_back({Kind::Wheel, screenPoint, steps, {}}); }
void UiInput::Type(std::string text) { queue_.push_back({Kind::Type, {}, {}, std::move(text)}); }
void UiInput::Backspace() { queue_.push_back({Kind::Backspace, {}, {}, {}}); }
void UiInput::Enter() { queue_.push_back({Kind::Enter, {}, {}, {}}); }
void UiInput::Back() { queue_.push_back({Kind::Back, {}, {}, {}}); }

Event<>& UiInput::BackKey() {
    static Event<> key;
    return key;
}

Vector2 UiInput::FromTopLeft(Vector2 pixel) {
    return {pixel.x, static_cast<float>(Screen::Current().Height()) - pixel.y};
}

void UiInput::Dispatch() {
    std::vector<Queued> batch;
    // Events queued by a handler land in the emptied queue_ and wait for the next Dispatch, so the
    // batch being walked stays intact.
    batch.swap(queue_);
    for (const Queued& event : batch) {
        switch (event.kind) {
        case Kind::Press:
            HandlePress(event.point);
            break;
        case Kind::Move:
            HandleMove(event.point);
            break;
        case Kind::Release:
            HandleRelease(event.point);
            break;
        case Kind::Wheel:
            HandleWheel(event.point, event.steps);
            break;
        case Kind::Type:
        case Kind::Backspace:
        case Kind::Enter:
            HandleKeys(event);
            break;
        case Kind::Back:
            BackKey().Invoke();
            break;
        }
    }
}

Selectable* UiInput::ControlAt(Vector2 point, Object** hitObject) {
    Graphic* hit = UiRaycast::TopmostAt(point);
    *hitObject = hit ? &hit->GetObject() : nullptr;
    return hit ? NearestUp<Selectable>(*hitObject) : nullptr;
}

void UiInput::HandlePress(Vector2 point) {
    Object* hit = nullptr;
    Selectable* control = ControlAt(point, &hit);
    // A press on nothing gives a null control, which also differs from the focused field and so
    // ends its focus.
    if (InputField* focused = InputField::Focused(); focused && focused != control) focused->DeactivateInputField();
    down_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = point;
    // A control that is not interactable gets no down, up or click, yet the scroll view around it
    // can still be dragged.
    pressed_ = control && control->IsInteractable() ? control : nullptr;
    scroll_ = NearestUp<ScrollRect>(hit);
    if (ScrollRect* scroll = scroll_.Get()) scroll->OnPress();
    if (Selectable* p = pressed_.Get()) p->OnPointerDown({point, point, {}});
}

void UiInput::HandleMove(Vector2 point) {
    if (!down_) return;
    const PointerEvent event{point, pressPoint_, point - lastPoint_};
    lastPoint_ = point;
    Selectable* pressed = pressed_.Get();
    // A control that takes drags keeps the touch even when it stops being interactable, so the
    // scroll view does not take over halfway.
    if (pressed && pressed->TakesDrag()) {
        if (pressed->IsInteractable()) pressed->OnDrag(event);
        return;
    }
    // Measured from the press, not from the last move: after a press at (100, 100), a move to
    // (103, 104) is 5 pixels and waits; the next, to (106, 108), makes hypot(6, 8) = 10 and the
    // scroll view receives the whole (6, 8).
    const Vector2 moved = point - pressPoint_;
    if (!dragging_ && std::hypot(moved.x, moved.y) >= kDragThreshold && scroll_) {
        // The touch becomes a scroll: the control under it is let go without a click.
        dragging_ = true;
        if (pressed) pressed->OnPointerUp(event);
        pressed_.Reset();
        // The part of the movement that reached the threshold scrolls too.
        scroll_->OnDrag({point, pressPoint_, moved});
        return;
    }
    if (dragging_ && scroll_) scroll_->OnDrag(event);
}

void UiInput::HandleRelease(Vector2 point) {
    if (!down_) return;
    // A release at a new point counts as a last move, which can itself start the scroll and so
    // cancel the click.
    if (point != lastPoint_) HandleMove(point);
    const PointerEvent event{point, pressPoint_, {}};
    if (Selectable* pressed = pressed_.Get()) {
        pressed->OnPointerUp(event);
        Object* hit = nullptr;
        if (!pressed->TakesDrag() && ControlAt(point, &hit) == pressed && pressed->IsInteractable())
            pressed->OnPointerClick(event);
    }
    if (ScrollRect* scroll = scroll_.Get(); scroll && dragging_) scroll->OnEndDrag();
    down_ = false;
    dragging_ = false;
    pressed_.Reset();
    scroll_.Reset();
}

void UiInput::HandleWheel(Vector2 point, Vector2 steps) {
    Graphic* hit = UiRaycast::TopmostAt(point);
    if (ScrollRect* scroll = hit ? NearestUp<ScrollRect>(&hit->GetObject()) : nullptr) scroll->OnScroll(steps);
}

void UiInput::HandleKeys(const Queued& event) {
    InputField* field = InputField::Focused();
    if (!field || !field->IsInteractable()) return;
    if (event.kind == Kind::Type) field->TypeText(event.text);
    else if (event.kind == Kind::Backspace) field->DeleteBackward();
    else field->Submit();
}

} // namespace engine
