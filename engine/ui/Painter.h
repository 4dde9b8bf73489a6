#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vector2.h"

namespace engine {

class TextLayout;

// What a graphic draws with, in world coordinates (screen pixels, y up). The renderer paints
// with cairo; tests can record the calls instead.
class Painter {
public:
    virtual ~Painter() = default;
    // Everything drawn after this is cut to `clip` (none: the whole screen).
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // The texture stretched over `rect`, its colours multiplied by `tint`.
    virtual void DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint) = 0;
    // The part `source` of the texture (texture pixels, origin top-left, y down) stretched over
    // `rect`; its edges repeat outwards, so no neighbouring pixel bleeds in.
    virtual void DrawTexturePart(const std::shared_ptr<const Texture>& texture, const Rect& source, const Rect& rect,
                                 Color tint) = 0;
    // The closed outline through `points` (world coordinates), a line `width` pixels wide with
    // round joins.
    virtual void StrokePolygon(const std::vector<Vector2>& points, float width, Color color) = 0;
    // `layout` with its top-left corner at `topLeft`, each layout unit `scale` pixels wide and
    // high; `color` for the parts the markup does not colour itself.
    virtual void DrawText(const TextLayout& layout, Vector2 topLeft, Vector2 scale, Color color) = 0;
};

} // namespace engine
