#pragma once

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

// What every control shares: whether it can be used, and how its target graphic shows its
// state (transition none, or a colour tint for normal, pressed and disabled). A touch goes to the
// nearest control up the parent chain from the graphic it lands on; a control that cannot be
// used keeps the touch and does nothing with it.
class Selectable : public Component {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active in the hierarchy.
    bool IsInteractable() const;
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    // By default the first graphic on the control's object, when it has one.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    bool IsPressed() const { return pressed_; }

    // Touch input, from UiInput, only while the control is interactable.
    virtual void OnPointerDown(const PointerEvent& event);
    virtual void OnPointerUp(const PointerEvent& event);
    // The touch went up over the control it went down on, without becoming a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Controls that follow the finger (a slider) take the drag themselves, from the first move.
    virtual bool TakesDrag() const { return false; }
    virtual void OnDrag(const PointerEvent&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void InteractableChanged() {}

private:
    void ApplyTransition();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool pressed_ = false;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<Selectable::Transition> = static_cast<long long>(Selectable::Transition::ColorTint);

} // namespace engine
