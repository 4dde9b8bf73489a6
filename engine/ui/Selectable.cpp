/*
 * Keeps a control's usable and pressed state and shows it as a tint on the target graphic.
 * Whatever changes the state or the look ends in ApplyTransition, which works the tint out again
 * from the current fields, so no earlier tint has to be remembered.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void Selectable::Awake() {
    Object& object = GetObject();
    object.GetOrAddComponent<LayoutRect>();
    // A target set by a scene file or a copy before this hook stays.
    if (!targetGraphic_) targetGraphic_ = object.GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    // The pointer-up may not arrive while disabled, and the control would come back looking
    // pressed.
    pressed_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

void Selectable::SetInteractable(bool interactable) {
    if (!AssignIfDifferent(interactable_, interactable)) return;
    if (!interactable) pressed_ = false;
    ApplyTransition();
    // Called after the state and tint are up to date, and only on a real change.
    InteractableChanged();
}

void Selectable::SetTransition(Transition transition) {
    if (AssignIfDifferent(transition_, transition)) ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (targetGraphic_ == graphic) return;
    // The graphic left behind goes back to its own colour.
    if (Graphic* old = targetGraphic_.Get()) old->SetTint(Color::White());
    targetGraphic_ = graphic;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    if (AssignIfDifferent(colors_, colors)) ApplyTransition();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    if (transition_ == Transition::None) {
        // White takes away a tint left over from an earlier transition.
        graphic->SetTint(Color::White());
        return;
    }
    // Disabled wins over pressed.
    Color tint = !interactable_ ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor;
    // The multiplier applies to alpha as well: at 2, a channel of 0.4 becomes 0.8.
    tint = tint * Color{colors_.colorMultiplier, colors_.colorMultiplier, colors_.colorMultiplier, colors_.colorMultiplier};
    graphic->SetTint(tint);
}

} // namespace engine
