/*
 * Keeps a cairo surface up to date with the UI by recording a frame, comparing it with the last
 * one and repainting the difference. DrawIfChanged decides from two counters whether a frame is
 * due. Draw then records the root canvases, moves the pixels that merely shifted, and paints the
 * damaged areas. The surface and lastItems_ must describe the same frame, since the next
 * comparison assumes that the surface shows those items. SavePng and PixelAt go through
 * DrawIfChanged first, so they read a current picture.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/CairoHandles.h"
#include "engine/render/CairoPainter.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/PixelSpace.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

// Draws the graphic four times in the outline colour, once towards each diagonal: a distance of
// (1, -1) gives shifts (1, -1), (1, 1), (-1, -1) and (-1, 1). With UseGraphicAlpha the alphas
// multiply, so 0.5 and 0.5 draw at 0.25.
void DrawOutline(const Outline& outline, Graphic& graphic, const RectFrame& frame, Color drawn, Painter& painter) {
    Color color = outline.EffectColor();
    if (outline.UseGraphicAlpha()) color.a *= drawn.a;
    if (color.a <= 0) return;
    const Vector2 d = outline.EffectDistance();
    for (const Vector2 shift : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        RectFrame shifted = frame;
        shifted.origin += frame.VectorToWorld(shift);
        graphic.Draw(painter, shifted, color);
    }
}

} // namespace

// The hook's callback holds `this`, so the renderer must stay at its address while hooked.
Renderer::Renderer()
    : textures_(std::make_unique<TextureSurfaces>()),
      hook_(Engine::Current().AddHook(FramePhase::Render, [this] { DrawIfChanged(); })) {}

// Defined here because destroying the unique_ptr needs the full TextureSurfaces type, which the
// header just declares.
Renderer::~Renderer() = default;

const uint8_t* Renderer::Pixels() const { return surface_ ? cairo_image_surface_get_data(surface_.get()) : nullptr; }

int Renderer::Stride() const { return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0; }

size_t Renderer::CachedPictureCopies() const { return textures_->Count(); }

// A new surface holds nothing of the last frame, so a true result obliges the caller to paint it
// whole.
bool Renderer::EnsureSurface() {
    const Screen& screen = Screen::Current();
    if (surface_ && width_ == screen.Width() && height_ == screen.Height()) return false;
    width_ = screen.Width();
    height_ = screen.Height();
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
    return true;
}

// Clearing everDrawn_ both forces a draw and makes it whole; paintWhole_ does not cause a draw, it
// just decides how the next one is done.
bool Renderer::DrawIfChanged() {
    if (everDrawn_ && drawnChanges_ == VisualChanges::Count() && drawnScreen_ == Screen::Current().Version())
        return false;
    Draw(!everDrawn_ || paintWhole_);
    return true;
}

void Renderer::DrawNow() { Draw(true); }

void Renderer::Draw(bool whole) {
    // EnsureSurface must stay on the left of the ||: with `whole` first, short-circuiting would
    // skip it and a whole draw could use a missing or wrongly sized surface.
    whole = EnsureSurface() || whole;
    // Both counters are read before recording, so a change counted during the recording leads to
    // another draw instead of being missed.
    drawnChanges_ = VisualChanges::Count();
    drawnScreen_ = Screen::Current().Version();
    everDrawn_ = true;
    ++drawnFrames_;

    const PixelSpace space(width_, height_);
    RecordingPainter recorder(space);
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) RecordCanvas(*canvas, recorder);
    std::vector<DisplayItem> items = recorder.Take();
    lastDamage_ = whole ? FrameDamage{} : DamageTracker::Compare(lastItems_, items, space);
    // The move comes before painting because it needs the last frame's pixels; afterwards it would
    // carry freshly painted ones along.
    if (lastDamage_.shift) MovePixels(*lastDamage_.shift);
    if (lastDamage_.whole || !lastDamage_.region.IsEmpty()) Paint(items, lastDamage_);
    lastItems_ = std::move(items);
    textures_->Prune();
}

void Renderer::RecordCanvas(Canvas& canvas, RecordingPainter& recorder) {
    CanvasWalk::Graphics(canvas, [&](Graphic& graphic, const RectFrame& frame, const std::optional<Rect>& clip) {
        const Color drawn = graphic.DrawnColor();
        const auto* outline = graphic.GetObject().GetComponent<Outline>();
        if (outline && !outline->Enabled()) outline = nullptr;
        if (drawn.a <= 0 && !outline) return;
        // What a mask hides entirely is not drawn at all: long scroll lists stay cheap.
        if (clip) {
            // Outline copies land outside the graphic's own rectangle, so the test is widened on
            // both sides: a reach of (2, -2) makes a rectangle 100 wide count as 104. Otherwise an
            // outline still showing inside the mask would vanish with its graphic.
            const Vector2 reach = outline ? frame.VectorToWorld(outline->EffectDistance()) : Vector2{};
            const Vector2 margin{std::abs(reach.x), std::abs(reach.y)};
            const Rect world = frame.WorldRect();
            if (!clip->Overlaps({world.min - margin, world.size + margin * 2})) return;
        }
        recorder.BeginOwner(&graphic);
        // Set for each graphic, even when there is no clip, so that the previous graphic's mask
        // does not carry over.
        recorder.SetClip(clip);
        if (outline) DrawOutline(*outline, graphic, frame, drawn, recorder);
        if (drawn.a > 0) graphic.Draw(recorder, frame, drawn);
        // The caret is recorded last, over the text, and under the same owner, so its ordinal
        // follows those of the text.
        if (InputField* field = InputField::Focused();
            field && field->TextComponent() == &graphic && field->IsActiveAndEnabled())
            recorder.FillRect(field->TextComponent()->CaretRect(frame), drawn);
    });
}

void Renderer::MovePixels(const PixelShift& shift) {
    // Cairo must finish pending drawing before its bytes are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const ptrdiff_t stride = cairo_image_surface_get_stride(surface_.get());
    const PixelRect from = shift.From();
    const size_t bytes = static_cast<size_t>(shift.to.x1 - shift.to.x0) * 4;
    const int rows = shift.to.y1 - shift.to.y0;
    auto moveRow = [&](int i) {
        // memmove, because with dy 0 the source and target share a row and may overlap. With to.y0
        // 10 and dy 2, row 10 is read from row 8. Nothing is cut to the surface here, so both
        // rectangles must lie inside it.
        std::memmove(data + (shift.to.y0 + i) * stride + shift.to.x0 * 4, data + (from.y0 + i) * stride + from.x0 * 4,
                     bytes);
    };
    // Rows moving down are copied bottom first, so none is overwritten before it is read.
    if (shift.dy > 0)
        for (int i = rows - 1; i >= 0; --i) moveRow(i);
    else
        for (int i = 0; i < rows; ++i) moveRow(i);
    cairo_surface_mark_dirty(surface_.get());
}

void Renderer::Paint(const std::vector<DisplayItem>& items, const FrameDamage& damage) {
    if (damage.whole) {
        PaintArea(items, std::nullopt);
        return;
    }
    for (const PixelRect& area : damage.region.Disjoint()) PaintArea(items, area);
}

void Renderer::PaintArea(const std::vector<DisplayItem>& items, const std::optional<PixelRect>& area) {
    CairoContext cr(cairo_create(surface_.get()));
    // No clip is set in this method, so keeping the clear and the replay inside `area` rests on
    // the painter built with it, before cairo_paint.
    CairoPainter painter(cr.get(), height_, *textures_, area);
    // SOURCE replaces the old pixels, alpha included; OVER would blend a translucent clear colour
    // with the last frame. The items then need OVER to blend with what lies beneath.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr.get(), clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    for (const DisplayItem& item : items)
        if (!area || area->Overlaps(item.bounds)) item.Replay(painter);
    cr.reset();
    cairo_surface_flush(surface_.get());
}

bool Renderer::SavePng(const std::string& path) {
    DrawIfChanged();
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    Log::Error("No se pudo escribir la captura '" + path + "': " + cairo_status_to_string(status));
    return false;
}

Color Renderer::PixelAt(Vector2 screenPoint) {
    DrawIfChanged();
    // Floor rather than a plain cast: -0.5 becomes -1 and is rejected, where a cast would give 0.
    // At height 600, y 0.5 reads row 599, the bottom one.
    const int x = static_cast<int>(std::floor(screenPoint.x));
    const int row = height_ - 1 - static_cast<int>(std::floor(screenPoint.y));
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return Color::Clear();
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride + x * 4);
    const float a = static_cast<float>(pixel >> 24) / 255.0f;
    // Also keeps the division below from dividing by zero.
    if (a <= 0) return Color::Clear();
    // Back from premultiplied.
    auto channel = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xff) / 255.0f / a; };
    // For 0x80400000, alpha is 128/255 and red is 64/255 divided by that, so 0.5.
    return {channel(16), channel(8), channel(0), a};
}

// The background is not a display item, so comparing items would not notice a new colour; clearing
// everDrawn_ forces a whole repaint.
void Renderer::SetClearColor(Color color) {
    if (AssignIfDifferent(clearColor_, color)) everDrawn_ = false;
}

} // namespace engine
