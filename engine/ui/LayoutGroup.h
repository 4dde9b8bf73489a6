#pragma once

#include <vector>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Padding.h"
#include "engine/ui/Rect.h"

namespace engine {

// Lays its active children out one after another along its main axis (down for a vertical
// group, right for a horizontal one), inside its padding, with `spacing` between them; see
// BoxLayout for how the room is shared. A group that controls its children's size along an axis
// sets it from their layout sizes; otherwise it only places them. Force-expand makes every child
// at least flexible (1) along that axis. The group's own sizes are its children's plus padding
// and spacing, so groups nest and size fitters can follow them.
class LayoutGroup : public Component, public LayoutSource {
public:
    const Padding& GetPadding() const { return padding_; }
    float Spacing() const { return spacing_; }
    Alignment ChildAlignment() const { return childAlignment_; }
    bool ChildControlWidth() const { return childControlWidth_; }
    bool ChildControlHeight() const { return childControlHeight_; }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }

    void SetPadding(const Padding& value) { if (AssignIfDifferent(padding_, value)) Changed(); }
    void SetSpacing(float value) { if (AssignIfDifferent(spacing_, value)) Changed(); }
    void SetChildAlignment(Alignment value) { if (AssignIfDifferent(childAlignment_, value)) Changed(); }
    void SetChildControlWidth(bool value) { if (AssignIfDifferent(childControlWidth_, value)) Changed(); }
    void SetChildControlHeight(bool value) { if (AssignIfDifferent(childControlHeight_, value)) Changed(); }
    void SetChildForceExpandWidth(bool value) { if (AssignIfDifferent(childForceExpandWidth_, value)) Changed(); }
    void SetChildForceExpandHeight(bool value) { if (AssignIfDifferent(childForceExpandHeight_, value)) Changed(); }

    virtual Axis MainAxis() const = 0;

    LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) override;
    // Sizes and places the children along `axis` inside `ownRect` (this object's local rect).
    virtual void SetLayout(Axis axis, LayoutPass& pass, const Rect& ownRect);

protected:
    void Awake() override;
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    void Changed();
    std::vector<LayoutRect*> LayoutChildren() const;
    LayoutSizes ChildSizes(LayoutRect& child, Axis axis, LayoutPass& pass) const;
    float PaddingAlong(Axis axis) const { return axis == Axis::Horizontal ? padding_.Horizontal() : padding_.Vertical(); }
    static void SetChildAlongAxis(LayoutRect& child, Axis axis, float position, float size);

private:
    bool ControlsSize(Axis axis) const { return axis == Axis::Horizontal ? childControlWidth_ : childControlHeight_; }
    bool ForcesExpand(Axis axis) const {
        return axis == Axis::Horizontal ? childForceExpandWidth_ : childForceExpandHeight_;
    }

    Padding padding_;
    float spacing_ = 0;
    Alignment childAlignment_ = Alignment::TopLeft;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
};

} // namespace engine
