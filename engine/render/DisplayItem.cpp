/*
 * Compares a recorded painter call with one from the frame before, and paints it again on request.
 * SameMovedBy first checks what does not depend on position, then whether each coordinate moved by
 * exactly the given amount. Anchor gives a caller the point from which to work out that amount.
 * Owner, ordinal and bounds take no part in the comparison, so pairing the calls is up to the
 * caller.
 */
#include "engine/render/DisplayItem.h"

#include <cmath>

#include "engine/ui/Painter.h"

namespace engine {
namespace {

// On cairo's fixed-point grid and below 2^15, so adding a whole number of pixels is exact.
bool OnGrid(float v) {
    // Multiplying by a power of two is exact, so the test is too: 10.25 gives 2624 and passes, 0.1
    // gives about 25.6 and fails.
    const float units = v * 256.0f;
    return std::abs(v) < 32768.0f && units == std::floor(units);
}

bool Moved(Vector2 now, Vector2 before, Vector2 by) {
    // Without a move, equal coordinates paint equal pixels even off the grid, so plain equality is
    // enough.
    if (by == Vector2{0, 0}) return now == before;
    return OnGrid(now.x) && OnGrid(now.y) && OnGrid(before.x) && OnGrid(before.y) && now == before + by;
}

// The size must be on the grid as well, because the far edges are the corner plus the size.
bool MovedRect(const Rect& now, const Rect& before, Vector2 by) {
    return now.size == before.size && Moved(now.min, before.min, by) &&
           (by == Vector2{0, 0} || (OnGrid(now.size.x) && OnGrid(now.size.y)));
}

} // namespace

Vector2 DisplayItem::Anchor() const {
    switch (kind) {
    case Kind::Text:
        return topLeft;
    case Kind::Polygon:
        return points.empty() ? Vector2{} : points.front();
    default:
        return rect.min;
    }
}

bool DisplayItem::SameMovedBy(const DisplayItem& before, Vector2 by) const {
    // The clip is compared unmoved: a scrolled view stays in place while its content moves.
    // SameContent must come before the geometry, as it makes sure both point lists are equally
    // long before they are indexed together.
    return kind == before.kind && clip == before.clip && SameContent(before) && SameGeometryMovedBy(before, by);
}

bool DisplayItem::SameContent(const DisplayItem& before) const {
    return color == before.color && texture == before.texture && source == before.source &&
           width == before.width && layoutSerial == before.layoutSerial && scale == before.scale &&
           points.size() == before.points.size();
}

bool DisplayItem::SameGeometryMovedBy(const DisplayItem& before, Vector2 by) const {
    if (kind == Kind::Text) return Moved(topLeft, before.topLeft, by);
    if (kind != Kind::Polygon) return MovedRect(rect, before.rect, by);
    for (size_t i = 0; i < points.size(); ++i)
        if (!Moved(points[i], before.points[i], by)) return false;
    return true;
}

void DisplayItem::Replay(Painter& painter) const {
    // Set for every item, even without a clip, so that none inherits the clip of the item before
    // it.
    painter.SetClip(clip);
    switch (kind) {
    case Kind::Fill:
        painter.FillRect(rect, color);
        break;
    case Kind::Texture:
        painter.DrawTexture(texture, rect, color);
        break;
    case Kind::TexturePart:
        painter.DrawTexturePart(texture, source, rect, color);
        break;
    case Kind::Polygon:
        painter.StrokePolygon(points, width, color);
        break;
    case Kind::Text:
        // Follows the layout pointer, so text can be replayed only while the frame that recorded
        // it lasts.
        painter.DrawText(*layout, topLeft, scale, color);
        break;
    }
}

} // namespace engine
