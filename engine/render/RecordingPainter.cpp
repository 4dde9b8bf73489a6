/*
 * Turns painter calls into display items instead of pixels. Each drawing method takes a new item
 * from Start, fills in its own parameters and hands it to Add, which works out the pixels it may
 * change and drops it if there are none. Owner, ordinal and clip persist between calls, so
 * BeginOwner and SetClip must come before the drawing calls they apply to.
 */
#include "engine/render/RecordingPainter.h"

#include <algorithm>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Antialiasing and glyph hinting may reach a pixel or two beyond the shapes' own extents.
constexpr float TextSpill = 3;
constexpr float StrokeSpill = 1;

} // namespace

// The clip is left as it was, so a caller that changes owner must set the clip as well.
void RecordingPainter::BeginOwner(const void* owner) {
    owner_ = owner;
    ordinal_ = 0;
}

// The ordinal advances even if Add then drops the item, so a call that falls off screen does not
// renumber the owner's later ones.
DisplayItem RecordingPainter::Start(DisplayItem::Kind kind, Color color) {
    DisplayItem item;
    item.kind = kind;
    item.owner = owner_;
    item.ordinal = ordinal_++;
    item.clip = clip_;
    item.color = color;
    return item;
}

void RecordingPainter::Add(DisplayItem item, const Rect& reach) {
    item.bounds = space_.Touched(reach);
    // The clip is rounded outwards too, so pixels it cuts through stay in the bounds.
    if (clip_) item.bounds = item.bounds.Intersect(space_.Touched(*clip_));
    if (!item.bounds.IsEmpty()) items_.push_back(std::move(item));
}

void RecordingPainter::FillRect(const Rect& rect, Color color) {
    DisplayItem item = Start(DisplayItem::Kind::Fill, color);
    item.rect = rect;
    Add(std::move(item), rect);
}

void RecordingPainter::DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint) {
    DisplayItem item = Start(DisplayItem::Kind::Texture, tint);
    item.texture = texture;
    item.rect = rect;
    Add(std::move(item), rect);
}

void RecordingPainter::DrawTexturePart(const std::shared_ptr<const Texture>& texture, const Rect& source,
                                       const Rect& rect, Color tint) {
    DisplayItem item = Start(DisplayItem::Kind::TexturePart, tint);
    item.texture = texture;
    item.source = source;
    item.rect = rect;
    Add(std::move(item), rect);
}

void RecordingPainter::StrokePolygon(const std::vector<Vector2>& points, float width, Color color) {
    if (points.empty()) return;
    DisplayItem item = Start(DisplayItem::Kind::Polygon, color);
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (const Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Round joins keep the line within half its width of the points.
    const float reach = width / 2 + StrokeSpill;
    item.points = points;
    item.width = width;
    // A width of 4 gives a reach of 3, so points from (10, 10) to (20, 20) claim (7, 7) to (23,
    // 23).
    Add(std::move(item), Rect::FromMinMax(lo - Vector2{reach, reach}, hi + Vector2{reach, reach}));
}

void RecordingPainter::DrawText(const TextLayout& layout, Vector2 topLeft, Vector2 scale, Color color) {
    DisplayItem item = Start(DisplayItem::Kind::Text, color);
    item.layout = &layout;
    item.layoutSerial = layout.Serial();
    item.topLeft = topLeft;
    item.scale = scale;
    // The layout's y runs down from its top; the world's up.
    const Rect ink = layout.InkExtent();
    // With topLeft.y 100, scale 2 and ink from y 3 to 13, a.y is 94 and b.y is 74. The min and max
    // below put them in order, for negative scales too.
    const Vector2 a{topLeft.x + ink.min.x * scale.x, topLeft.y - ink.min.y * scale.y};
    const Vector2 b{topLeft.x + ink.Max().x * scale.x, topLeft.y - ink.Max().y * scale.y};
    const Vector2 spill{TextSpill, TextSpill};
    const Rect reach = Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    Add(std::move(item), {reach.min - spill, reach.size + spill * 2});
}

} // namespace engine
