#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CairoSurface.h"
#include "engine/render/DisplayItem.h"
#include "engine/render/FrameDamage.h"
#include "engine/ui/Color.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Canvas;
class RecordingPainter;
class TextureSurfaces;

// Draws the UI into a cairo image surface the size of the screen in pixels: the root canvases
// in drawing order, each depth first, masks clipping, outlines under their graphics. Attached to
// the current engine's Render step, it draws only on frames in which something visible changed,
// and then only what changed: each frame's painter calls are recorded first and compared with
// the last frame's (DamageTracker), a scrolled view's pixels are moved along, and only the
// damaged rectangles are cleared and painted again; the result is the full drawing's, pixel for
// pixel. The surface keeps the last frame for screenshots and for a window to show.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed when the UI or the screen changed since the last frame drawn; true
    // when it drew.
    bool DrawIfChanged();
    // Paints the whole frame again.
    void DrawNow();
    // Every frame painted whole, as before damage was tracked: for comparison, and to rule the
    // tracking out when looking for a fault.
    void SetPaintWhole(bool whole) { paintWhole_ = whole; }
    uint64_t DrawnFrames() const { return drawnFrames_; }
    // How the last frame drawn updated the one before it.
    const FrameDamage& LastDamage() const { return lastDamage_; }
    // Converted copies of pictures kept for drawing (tests, benchmarks).
    size_t CachedPictureCopies() const;

    // Writes the current picture as a PNG (drawing first if it is out of date); false, with an
    // error in the log, when the file could not be written.
    bool SavePng(const std::string& path);
    // The pixel under a screen point (y from the bottom edge); clear outside the screen.
    Color PixelAt(Vector2 screenPoint);

    void SetClearColor(Color color);
    // The last frame: 32-bit pixels, premultiplied ARGB in native byte order, rows top first,
    // `Stride()` bytes apart; valid until the screen size changes.
    cairo_surface_t* Surface() const { return surface_.get(); }
    const uint8_t* Pixels() const;
    int Stride() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // True when it made a new surface.
    bool EnsureSurface();
    void Draw(bool whole);
    void RecordCanvas(Canvas& canvas, RecordingPainter& recorder);
    void MovePixels(const PixelShift& shift);
    void Paint(const std::vector<DisplayItem>& items, const FrameDamage& damage);
    // Clears `area` (none: the whole surface) and paints there the calls that reach it.
    void PaintArea(const std::vector<DisplayItem>& items, const std::optional<PixelRect>& area);

    CairoSurface surface_;
    int width_ = 0;
    int height_ = 0;
    Color clearColor_ = Color::Black();
    std::unique_ptr<TextureSurfaces> textures_;
    bool everDrawn_ = false;
    bool paintWhole_ = false;
    uint64_t drawnChanges_ = 0;
    uint64_t drawnScreen_ = 0;
    uint64_t drawnFrames_ = 0;
    std::vector<DisplayItem> lastItems_;
    FrameDamage lastDamage_;
    FrameHook hook_;
};

} // namespace engine
