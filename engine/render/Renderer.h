#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/CairoHandles.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/ui/Color.h"
#include "engine/ui/Vector2.h"

namespace engine {

class Canvas;
class CairoPainter;

// Draws the UI into a cairo image surface the size of the screen in pixels: the root canvases
// in drawing order, each depth first, masks clipping, outlines under their graphics. Attached to
// the current engine's Render step, it draws only on frames in which something visible changed;
// the surface keeps the last frame for screenshots and for a window to show.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws when the UI or the screen changed since the last frame drawn; true when it drew.
    bool DrawIfChanged();
    void DrawNow();
    uint64_t DrawnFrames() const { return drawnFrames_; }

    // Writes the current picture as a PNG (drawing first if it is out of date); false, with an
    // error in the log, when the file could not be written.
    bool SavePng(const std::string& path);
    // The pixel under a screen point (y from the bottom edge); clear outside the screen.
    Color PixelAt(Vector2 screenPoint);

    void SetClearColor(Color color);
    // ARGB32, premultiplied, rows top first; valid until the screen size changes.
    cairo_surface_t* Surface() const { return surface_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void EnsureSurface();
    void DrawCanvas(Canvas& canvas, CairoPainter& painter);

    CairoSurface surface_;
    int width_ = 0;
    int height_ = 0;
    Color clearColor_ = Color::Black();
    TextureSurfaces textures_;
    bool everDrawn_ = false;
    uint64_t drawnChanges_ = 0;
    uint64_t drawnScreen_ = 0;
    uint64_t drawnFrames_ = 0;
    FrameHook hook_;
};

} // namespace engine
