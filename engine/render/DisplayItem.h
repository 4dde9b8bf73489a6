#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/render/PixelRect.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Painter;
class TextLayout;

// One painter call of a frame, kept so that it can be painted again and so that the next frame
// can tell whether it draws the same, the same moved, or something else. Equal calls paint equal
// pixels: textures never change, and a text layout is told by its serial.
struct DisplayItem {
    enum class Kind { Fill, Texture, TexturePart, Polygon, Text };

    Kind kind = Kind::Fill;
    // Which graphic drew it, and its place among that graphic's calls of the frame: how the
    // same call is found in the next frame.
    const void* owner = nullptr;
    int ordinal = 0;
    std::optional<Rect> clip;
    Rect rect;    // fill and textures: where
    Rect source;  // a texture's part
    Color color;
    std::shared_ptr<const Texture> texture;
    std::vector<Vector2> points;
    float width = 0;
    // Valid only during the frame that recorded it; later frames compare the serial alone.
    const TextLayout* layout = nullptr;
    uint64_t layoutSerial = 0;
    Vector2 topLeft;
    Vector2 scale;
    // Every pixel it may change, its clip included.
    PixelRect bounds;

    bool SameAs(const DisplayItem& before) const { return SameMovedBy(before, {0, 0}); }
    // Whether it paints what `before` painted moved by whole pixels `by` (world units, y up),
    // with the same clip: every coordinate it paints with must then be exact (on cairo's
    // 1/256-pixel grid and small enough that float sums stay exact), or moved pixels could
    // round differently from a fresh drawing.
    bool SameMovedBy(const DisplayItem& before, Vector2 by) const;
    // A point that moves with it: how far it moved since `before`.
    Vector2 Anchor() const;
    void Replay(Painter& painter) const;

private:
    bool SameContent(const DisplayItem& before) const;
    bool SameGeometryMovedBy(const DisplayItem& before, Vector2 by) const;
};

} // namespace engine
