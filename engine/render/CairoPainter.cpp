/*
 * Draws the painter calls with cairo, flipping y as it goes: world y counts up from the bottom,
 * surface rows count down from the top. Fills, strokes and text go to the context directly, while
 * both texture calls end in PaintSurface. The clip is the one piece of state kept from call to
 * call, in clip_ and in the context alike. Whatever else changes the transform, the clip or the
 * line style does so between cairo_save and cairo_restore, so clip_ stays true to the context.
 */
#include "engine/render/CairoPainter.h"

#include <pango/pangocairo.h>

#include "engine/core/AssignIfDifferent.h"
#include "engine/ui/TextLayout.h"

namespace engine {

CairoPainter::CairoPainter(cairo_t* cr, int height, TextureSurfaces& textures, std::optional<PixelRect> area)
    : cr_(cr), height_(static_cast<float>(height)), textures_(textures), area_(area) {
    ClipToArea();
}

void CairoPainter::ClipToArea() {
    if (!area_) return;
    cairo_rectangle(cr_, area_->x0, area_->y0, area_->x1 - area_->x0, area_->y1 - area_->y0);
    cairo_clip(cr_);
}

// The rectangle's upper edge becomes its first row: on a surface 100 pixels tall, a rectangle from
// y 10 to y 30 starts at row 70 and is 20 rows high.
void CairoPainter::AddRectangle(const Rect& rect) {
    cairo_rectangle(cr_, rect.min.x, height_ - rect.Max().y, rect.size.x, rect.size.y);
}

void CairoPainter::SetClip(const std::optional<Rect>& clip) {
    if (!AssignIfDifferent(clip_, clip)) return;
    // cairo_clip can only narrow the present clip, so changing it means starting over. The reset
    // drops the area as well, which is why ClipToArea runs again before the new clip is added.
    cairo_reset_clip(cr_);
    ClipToArea();
    if (!clip) return;
    AddRectangle(*clip);
    cairo_clip(cr_);
}

void CairoPainter::FillRect(const Rect& rect, Color color) {
    if (rect.IsEmpty()) return;
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    AddRectangle(rect);
    cairo_fill(cr_);
}

void CairoPainter::DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint) {
    // An empty texture must stop here, because PaintSurface divides by its width and height.
    if (rect.IsEmpty() || !texture || texture->width <= 0 || texture->height <= 0 || tint.a <= 0) return;
    PaintSurface(textures_.Get(texture, tint), static_cast<float>(texture->width), static_cast<float>(texture->height),
                 rect, tint.a);
}

void CairoPainter::DrawTexturePart(const std::shared_ptr<const Texture>& texture, const Rect& source, const Rect& rect,
                                   Color tint) {
    if (rect.IsEmpty() || source.IsEmpty() || !texture || texture->width <= 0 || texture->height <= 0 || tint.a <= 0)
        return;
    // A view of the part only, so padding repeats the part's own edge and not its neighbour's.
    CairoSurface part(cairo_surface_create_for_rectangle(textures_.Get(texture, tint), source.min.x, source.min.y,
                                                         source.size.x, source.size.y));
    PaintSurface(part.get(), source.size.x, source.size.y, rect, tint.a);
}

void CairoPainter::PaintSurface(cairo_surface_t* surface, float width, float height, const Rect& rect, float alpha) {
    cairo_save(cr_);
    cairo_translate(cr_, rect.min.x, height_ - rect.Max().y);
    cairo_scale(cr_, rect.size.x / width, rect.size.y / height);
    // Set after translate and scale, because cairo fixes a source to the transform in force at
    // that moment. A 64-pixel picture on a 128-unit rectangle is thus scaled by 2, and the 64-wide
    // path below covers the target exactly.
    cairo_set_source_surface(cr_, surface, 0, 0);
    // Edge pixels repeat outwards, so scaling does not fade the picture's border.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr_, 0, 0, width, height);
    // The tint's alpha is applied here, so a fade needs no copy of the picture per step.
    if (alpha >= 1) {
        cairo_fill(cr_);
    } else {
        // cairo_fill takes no alpha, so the path becomes a clip and the paint is limited to it.
        // The padded source has no end of its own and would otherwise cover everything the outer
        // clip allows. The restore removes this clip again.
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_restore(cr_);
}

void CairoPainter::StrokePolygon(const std::vector<Vector2>& points, float width, Color color) {
    // Two points are enough: the closed path then runs along the line and back.
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    cairo_save(cr_);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr_, points[0].x, height_ - points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, height_ - points[i].y);
    cairo_close_path(cr_);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void CairoPainter::DrawText(const TextLayout& layout, Vector2 topLeft, Vector2 scale, Color color) {
    if (color.a <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, topLeft.x, height_ - topLeft.y);
    cairo_scale(cr_, scale.x, scale.y);
    // Spans coloured by the markup set their own colour, so a translucent text fades as a whole.
    const bool translucent = color.a < 1;
    if (translucent) cairo_push_group(cr_);
    // Opaque even for translucent text, since the alpha is applied once, when the finished group
    // is painted. With it here too, 0.5 would come out as 0.25.
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, 1);
    pango_cairo_show_layout(cr_, layout.Handle());
    if (translucent) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, color.a);
    }
    cairo_restore(cr_);
}

} // namespace engine
