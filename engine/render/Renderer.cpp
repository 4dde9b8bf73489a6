/*
 * Redraws the UI into an image surface when the count of visual changes or the screen version
 * differs from the values noted at the last draw. A frame hook calls DrawIfChanged() in the Render
 * step, and SavePng() and PixelAt() call it too, so they never read a stale picture. DrawNow()
 * sizes the surface, clears it, walks the root canvases through one painter and then prunes the
 * texture copies. Those copies live in textures_ and outlast the painter, which is rebuilt for
 * each frame.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/CairoHandles.h"
#include "engine/render/CairoPainter.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

// Draws the graphic four more times in the outline colour, shifted to the four diagonal corners. A
// distance of (2, -2) gives (2, -2), (2, 2), (-2, -2) and (-2, 2). It has to run before the
// graphic itself, which then covers the middle.
void DrawOutline(const Outline& outline, Graphic& graphic, const RectFrame& frame, Color drawn, Painter& painter) {
    Color color = outline.EffectColor();
    if (outline.UseGraphicAlpha()) color.a *= drawn.a;
    if (color.a <= 0) return;
    const Vector2 d = outline.EffectDistance();
    for (const Vector2 shift : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        RectFrame shifted = frame;
        // The distance is in the graphic's own units, so the frame converts it and the outline
        // follows the graphic's scale.
        shifted.origin += frame.VectorToWorld(shift);
        graphic.Draw(painter, shifted, color);
    }
}

} // namespace

// hook_ is declared last, so the state its callback uses is already initialised when the hook is
// added.
Renderer::Renderer()
    : textures_(std::make_unique<TextureSurfaces>()),
      hook_(Engine::Current().AddHook(FramePhase::Render, [this] { DrawIfChanged(); })) {}

// Defined here because TextureSurfaces is an incomplete type in the header, and unique_ptr needs
// the full type to delete it.
Renderer::~Renderer() = default;

const uint8_t* Renderer::Pixels() const { return surface_ ? cairo_image_surface_get_data(surface_.get()) : nullptr; }

int Renderer::Stride() const { return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0; }

size_t Renderer::CachedPictureCopies() const { return textures_->Count(); }

void Renderer::EnsureSurface() {
    const Screen& screen = Screen::Current();
    // Keeping a surface of the right size also keeps pointers from Surface() and Pixels() valid
    // between frames.
    if (surface_ && width_ == screen.Width() && height_ == screen.Height()) return;
    width_ = screen.Width();
    height_ = screen.Height();
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
}

bool Renderer::DrawIfChanged() {
    if (everDrawn_ && drawnChanges_ == VisualChanges::Count() && drawnScreen_ == Screen::Current().Version())
        return false;
    DrawNow();
    return true;
}

void Renderer::DrawNow() {
    EnsureSurface();
    // Both counters are noted before drawing, so a change made while drawing still differs at the
    // next check and causes another frame.
    drawnChanges_ = VisualChanges::Count();
    drawnScreen_ = Screen::Current().Version();
    everDrawn_ = true;
    ++drawnFrames_;

    CairoContext cr(cairo_create(surface_.get()));
    // SOURCE replaces the old pixels, so a translucent clear colour does not let the previous
    // frame show through. OVER then blends the graphics on top.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr.get(), clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    CairoPainter painter(cr.get(), height_, *textures_);
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) DrawCanvas(*canvas, painter);
    // Drawing ends before the flush, which completes pending work so that the pixels can be read
    // directly.
    cr.reset();
    cairo_surface_flush(surface_.get());
    textures_->Prune();
}

void Renderer::DrawCanvas(Canvas& canvas, CairoPainter& painter) {
    CanvasWalk::Graphics(canvas, [&](Graphic& graphic, const RectFrame& frame, const std::optional<Rect>& clip) {
        const Color drawn = graphic.DrawnColor();
        const auto* outline = graphic.GetObject().GetComponent<Outline>();
        if (outline && !outline->Enabled()) outline = nullptr;
        // An invisible graphic with an enabled outline goes on, since an outline that ignores the
        // graphic's alpha can still show.
        if (drawn.a <= 0 && !outline) return;
        // What a mask hides entirely is not drawn at all: long scroll lists stay cheap.
        if (clip) {
            // An outline reaches past the graphic's own rectangle, so the test area grows by that
            // reach on each side. With a reach of 3, a graphic ending 2 pixels before the clip is
            // still drawn.
            const Vector2 reach = outline ? frame.VectorToWorld(outline->EffectDistance()) : Vector2{};
            const Vector2 margin{std::abs(reach.x), std::abs(reach.y)};
            const Rect world = frame.WorldRect();
            if (!clip->Overlaps({world.min - margin, world.size + margin * 2})) return;
        }
        painter.SetClip(clip);
        if (outline) DrawOutline(*outline, graphic, frame, drawn, painter);
        if (drawn.a > 0) graphic.Draw(painter, frame, drawn);
        // The caret belongs to the focused field's text and is painted straight after it, under
        // the same clip. Text with zero alpha that passed the check above gets a caret fill with
        // zero alpha too.
        if (InputField* field = InputField::Focused();
            field && field->TextComponent() == &graphic && field->IsActiveAndEnabled())
            painter.FillRect(field->TextComponent()->CaretRect(frame), drawn);
    });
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
    const int x = static_cast<int>(std::floor(screenPoint.x));
    // Rows run from the top: at height 1920, y 0.5 reads row 1919 and y 1919.5 reads row 0.
    const int row = height_ - 1 - static_cast<int>(std::floor(screenPoint.y));
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return Color::Clear();
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride + x * 4);
    const float a = static_cast<float>(pixel >> 24) / 255.0f;
    // Zero alpha keeps no colour, and dividing by it below would be undefined.
    if (a <= 0) return Color::Clear();
    // Back from premultiplied.
    auto channel = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xff) / 255.0f / a; };
    // With alpha 128 and a stored red of 64, the red returned is 64 / 128, or 0.5.
    return {channel(16), channel(8), channel(0), a};
}

void Renderer::SetClearColor(Color color) {
    // The clear colour is not part of the change counters, so clearing everDrawn_ is what forces
    // the next redraw.
    if (AssignIfDifferent(clearColor_, color)) everDrawn_ = false;
}

} // namespace engine
