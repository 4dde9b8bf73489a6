#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Painter.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Texture> sprite) {
    if (!AssignIfDifferent(sprite_, std::move(sprite))) return;
    VisualChanges::Raise();
    LayoutSystem::MarkDirty(GetObject());
}

void Image::SetPreserveAspect(bool preserve) {
    if (AssignIfDifferent(preserveAspect_, preserve)) VisualChanges::Raise();
}

void Image::SetType(Type type) {
    if (AssignIfDifferent(type_, type)) VisualChanges::Raise();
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
    if (!sprite_ || sprite_->width <= 0 || sprite_->height <= 0)
        painter.FillRect(world, color);
    else if (type_ == Type::Sliced && !sprite_->border.IsZero())
        DrawSliced(painter, frame, color);
    else
        painter.DrawTexture(sprite_, PictureRect(world), color);
}

namespace {

// Where the three bands of one axis begin and end: [0] to [1] the first border, [1] to [2]
// the stretched middle, [2] to [3] the second border.
using Bands = std::array<float, 4>;

Bands SourceBands(int first, int second, int size) {
    first = std::clamp(first, 0, size);
    second = std::clamp(second, 0, size - first);
    return {0, static_cast<float>(first), static_cast<float>(size - second), static_cast<float>(size)};
}

// The bands laid over [start, start + length], borders `first` and `second` already in world
// units; when both do not fit they shrink in proportion.
Bands WorldBands(float start, float length, float first, float second) {
    if (first + second > length && first + second > 0) {
        const float shrink = length / (first + second);
        first *= shrink;
        second *= shrink;
    }
    return {start, start + first, start + length - second, start + length};
}

} // namespace

void Image::DrawSliced(Painter& painter, const RectFrame& frame, Color color) const {
    const Rect world = frame.WorldRect();
    const TextureBorder& border = sprite_->border;
    const Bands u = SourceBands(border.left, border.right, sprite_->width);
    // Texture rows run top down, the world's y up: the texture's top band is the world's last.
    const Bands v = SourceBands(border.top, border.bottom, sprite_->height);
    const float scaleX = std::abs(frame.scale.x);
    const float scaleY = std::abs(frame.scale.y);
    Bands x = WorldBands(world.min.x, world.size.x, (u[1] - u[0]) * scaleX, (u[3] - u[2]) * scaleX);
    Bands y = WorldBands(world.min.y, world.size.y, (v[3] - v[2]) * scaleY, (v[1] - v[0]) * scaleY);
    // Parts meet on whole pixels: two antialiased edges sharing a pixel would each cover it
    // only in part, and the seam would show lighter than the picture on either side.
    for (float& edge : x) edge = std::round(edge);
    for (float& edge : y) edge = std::round(edge);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect source = Rect::FromMinMax({u[column], v[2 - row]}, {u[column + 1], v[3 - row]});
            const Rect target = Rect::FromMinMax({x[column], y[row]}, {x[column + 1], y[row + 1]});
            if (!source.IsEmpty() && !target.IsEmpty()) painter.DrawTexturePart(sprite_, source, target, color);
        }
}

LayoutSizes Image::LayoutInput(Axis axis, LayoutPass&) {
    if (!sprite_) return {};
    const float size = static_cast<float>(axis == Axis::Horizontal ? sprite_->width : sprite_->height);
    return {0, size, 0};
}

} // namespace engine
