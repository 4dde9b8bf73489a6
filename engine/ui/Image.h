#pragma once

#include <memory>

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// A rectangle of colour, or a picture (the sprite) tinted by the colour. With preserveAspect
// the picture keeps its proportions, as large as fits and centred in the rectangle. A sliced
// image keeps the sprite's border (its corners and edges) at one layout unit per texture pixel
// and stretches only the centre, so a rounded frame stays round at any size; where the
// rectangle is smaller than the two borders together, they shrink alike. A sprite's pixel size
// is the image's preferred layout size.
class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced };

    const std::shared_ptr<const Texture>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Texture> sprite);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    Type GetType() const { return type_; }
    void SetType(Type type);

    // Where the picture goes inside `rect` (all of it unless the aspect is kept).
    Rect PictureRect(const Rect& rect) const;

    void Draw(Painter& painter, const RectFrame& frame, Color color) override;
    LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) override;

private:
    std::shared_ptr<const Texture> sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;

    void DrawSliced(Painter& painter, const RectFrame& frame, Color color) const;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<Image::Type> = static_cast<long long>(Image::Type::Sliced);

} // namespace engine
