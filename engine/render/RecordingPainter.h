#pragma once

#include <optional>
#include <vector>

#include "engine/render/DisplayItem.h"
#include "engine/render/PixelSpace.h"
#include "engine/ui/Painter.h"

namespace engine {

// Records a frame's painter calls as display items, each with the pixels it may change, so
// the renderer can find what changed since the last frame before painting any of it.
class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(PixelSpace space) : space_(space) {}

    // The calls that follow are `owner`'s, numbered from 0.
    void BeginOwner(const void* owner);
    std::vector<DisplayItem> Take() { return std::move(items_); }

    void SetClip(const std::optional<Rect>& clip) override { clip_ = clip; }
    void FillRect(const Rect& rect, Color color) override;
    void DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint) override;
    void DrawTexturePart(const std::shared_ptr<const Texture>& texture, const Rect& source, const Rect& rect,
                         Color tint) override;
    void StrokePolygon(const std::vector<Vector2>& points, float width, Color color) override;
    void DrawText(const TextLayout& layout, Vector2 topLeft, Vector2 scale, Color color) override;

private:
    DisplayItem Start(DisplayItem::Kind kind, Color color);
    // Keeps `item` if it may change a pixel inside `reach` and its clip.
    void Add(DisplayItem item, const Rect& reach);

    PixelSpace space_;
    std::optional<Rect> clip_;
    const void* owner_ = nullptr;
    int ordinal_ = 0;
    std::vector<DisplayItem> items_;
};

} // namespace engine
