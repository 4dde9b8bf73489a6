#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/CairoSurface.h"
#include "engine/ui/Color.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Canvas;
class CairoPainter;
class TextureSurfaces;

// Draws the UI into a cairo image surface the size of the screen in pixels: the root canvases
// in drawing order, each depth first, masks clipping, outlines under their graphics. Attached to
// the current engine's Render step, it draws only on frames in which something visible changed;
// the surface keeps the last frame for screenshots and for a window to show.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws when the UI or the screen changed since the last frame drawn; true when it drew.
    bool DrawIfChanged();
    void DrawNow();
    uint64_t DrawnFrames() const { return drawnFrames_; }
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
    void EnsureSurface();
    void DrawCanvas(Canvas& canvas, CairoPainter& painter);

    CairoSurface surface_;
    int width_ = 0;
    int height_ = 0;
    Color clearColor_ = Color::Black();
    std::unique_ptr<TextureSurfaces> textures_;
    bool everDrawn_ = false;
    uint64_t drawnChanges_ = 0;
    uint64_t drawnScreen_ = 0;
    uint64_t drawnFrames_ = 0;
    FrameHook hook_;
};

} // namespace engine
