#pragma once

#include <optional>

#include <cairo.h>

#include "engine/render/PixelRect.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/ui/Painter.h"

namespace engine {

// Paints with cairo on a surface `height` pixels tall, turning the world's y-up coordinates
// into the surface's rows, top row first. With an area, nothing outside it is touched, whatever
// clip the calls set. One rectangle only: under a clip of several, cairo takes another path to
// rasterise, and unaligned edges come out a level or so unlike the whole drawing's.
class CairoPainter : public Painter {
public:
    CairoPainter(cairo_t* cr, int height, TextureSurfaces& textures, std::optional<PixelRect> area = std::nullopt);

    void SetClip(const std::optional<Rect>& clip) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint) override;
    void DrawTexturePart(const std::shared_ptr<const Texture>& texture, const Rect& source, const Rect& rect,
                         Color tint) override;
    void StrokePolygon(const std::vector<Vector2>& points, float width, Color color) override;
    void DrawText(const TextLayout& layout, Vector2 topLeft, Vector2 scale, Color color) override;

private:
    // The rectangle in surface coordinates.
    void AddRectangle(const Rect& rect);
    void ClipToArea();
    // `surface`, `width` x `height` pixels, stretched over `rect` at `alpha`.
    void PaintSurface(cairo_surface_t* surface, float width, float height, const Rect& rect, float alpha);

    cairo_t* cr_;
    float height_;
    TextureSurfaces& textures_;
    std::optional<Rect> clip_;
    std::optional<PixelRect> area_;
};

} // namespace engine
