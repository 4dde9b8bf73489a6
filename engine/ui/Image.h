#pragma once

#include <memory>

#include "engine/core/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// A rectangle of colour, or a picture (the sprite) tinted by the colour. With preserveAspect
// the picture keeps its proportions, as large as fits and centred in the rectangle. A sprite's
// pixel size is the image's preferred layout size.
class Image : public Graphic, public LayoutSource {
public:
    const std::shared_ptr<const Texture>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Texture> sprite);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Where the picture goes inside `rect` (all of it unless the aspect is kept).
    Rect PictureRect(const Rect& rect) const;

    void Draw(Painter& painter, const RectFrame& frame, Color color) override;
    LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) override;

private:
    std::shared_ptr<const Texture> sprite_;
    bool preserveAspect_ = false;
};

} // namespace engine
