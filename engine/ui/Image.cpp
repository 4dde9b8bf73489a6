#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Painter.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Texture> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    VisualChanges::Raise();
    LayoutSystem::MarkDirty(GetObject());
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserveAspect_ == preserve) return;
    preserveAspect_ = preserve;
    VisualChanges::Raise();
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || rect.IsEmpty()) return rect;
    const float scale = std::min(rect.size.x / static_cast<float>(sprite_->width),
                                 rect.size.y / static_cast<float>(sprite_->height));
    const Vector2 size{static_cast<float>(sprite_->width) * scale, static_cast<float>(sprite_->height) * scale};
    return {rect.Center() - size * 0.5f, size};
}

void Image::Draw(Painter& painter, const RectFrame& frame, Color color) {
    const Rect world = frame.WorldRect();
    if (sprite_ && sprite_->width > 0 && sprite_->height > 0)
        painter.DrawTexture(sprite_, PictureRect(world), color);
    else
        painter.FillRect(world, color);
}

LayoutSizes Image::LayoutInput(Axis axis, LayoutPass&) {
    if (!sprite_) return {};
    const float size = static_cast<float>(axis == Axis::Horizontal ? sprite_->width : sprite_->height);
    return {0, size, 0};
}

} // namespace engine
