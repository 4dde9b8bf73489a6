#pragma once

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
    void SetMinWidth(float value) { Set(minWidth_, value); }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }

    // Applies the sizes this element sets along `axis`.
    void Override(Axis axis, LayoutSizes& sizes) const;

protected:
    void Awake() override;
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Set(float& field, float value);
    void Changed();

    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

} // namespace engine
