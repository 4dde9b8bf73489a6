/*
 * Stores minimum, preferred and flexible sizes for both axes, which Override lays over sizes
 * worked out elsewhere. The setters and the enable and disable hooks all meet in Changed, which
 * requests a new layout without computing anything itself.
 */
#pragma once

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// Overrides the sizes an object gives its layout. A negative value (the default, -1) leaves that
// size to the object's other components.
class LayoutElement : public Component {
public:
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    // Assigning the value already held requests no layout, so repeated calls with the same size
    // are cheap.
    void SetMinWidth(float value) { if (AssignIfDifferent(minWidth_, value)) Changed(); }
    void SetMinHeight(float value) { if (AssignIfDifferent(minHeight_, value)) Changed(); }
    void SetPreferredWidth(float value) { if (AssignIfDifferent(preferredWidth_, value)) Changed(); }
    void SetPreferredHeight(float value) { if (AssignIfDifferent(preferredHeight_, value)) Changed(); }
    void SetFlexibleWidth(float value) { if (AssignIfDifferent(flexibleWidth_, value)) Changed(); }
    void SetFlexibleHeight(float value) { if (AssignIfDifferent(flexibleHeight_, value)) Changed(); }

    // Applies the sizes this element sets along `axis`.
    void Override(Axis axis, LayoutSizes& sizes) const;

protected:
    void Awake() override;
    // Switching the component on or off alters no stored value, so the setters' comparison cannot
    // notice it and both hooks report it themselves.
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    // Zero counts as set: a minimum of 0 replaces a larger one, unlike -1.
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

} // namespace engine
