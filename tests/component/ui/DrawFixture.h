/*
 * Builds small UI scenes in code and reads the drawn pixels back. A test makes a canvas, hangs
 * boxes and words under it, runs a frame with Step, then asks the renderer for single pixels, a
 * count over an area or a PNG. The static helpers take no engine and return references to the new
 * components, so a test can go on setting them up before the frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"

// An engine with the UI's frame steps and a renderer, on a plain 1080 x 1920 screen. PNGs go to
// the build folder's test-output/.
class DrawFixture : public ::testing::Test {
protected:
    // 77 of 255 is a whole 8-bit level, so a drawn pixel can hold this green without rounding.
    static constexpr engine::Color kDarkGreen{0, 77 / 255.0f, 0, 1};

    // The members are already built when this body runs; the screen is chosen after them and
    // before a test makes its canvas.
    DrawFixture() : engine(std::make_unique<engine::ManualClock>()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
    }

    // Nothing here advances the manual clock, so no time passes between steps.
    void Step() { engine.Frame(); }

    static std::string OutputPath(const std::string& name) {
        return std::string(TELVARION_TEST_OUTPUT_DIR) + "/" + name + ".png";
    }

    static engine::LayoutRect& Child(const std::string& name, engine::LayoutRect& parent) {
        auto& rt = engine::Object::Create(name, &parent.GetObject()).AddComponent<engine::LayoutRect>();
        return rt;
    }

    // An inset of {10, 20} moves both corners inward, leaving the rect 20 narrower and 40 lower
    // than its parent.
    static void Stretch(engine::LayoutRect& rt, engine::Vector2 inset = {}) {
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetOffsetMin(inset);
        rt.SetOffsetMax(-inset);
    }

    static engine::LayoutRect& MakeCanvas(const std::string& name, int sortingOrder) {
        engine::Object& root = engine::Object::Create(name);
        auto& rt = root.AddComponent<engine::LayoutRect>();
        root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        auto& scaler = root.AddComponent<engine::ScreenScaler>();
        scaler.SetUiScaleMode(engine::ScreenScaler::ScaleMode::ScaleWithScreenSize);
        // The reference equals the fixture's plain screen, so one canvas unit is one pixel there;
        // on another profile, multiply by the canvas's ScaleFactor.
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        root.AddComponent<engine::Raycaster>();
        return rt;
    }

    // The anchors stay at their defaults; the tests count on `position` being measured from the
    // parent's centre.
    static engine::Image& Box(const std::string& name, engine::LayoutRect& parent, engine::Vector2 size,
                              engine::Color color, engine::Vector2 position = {}) {
        engine::LayoutRect& rt = Child(name, parent);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        auto& image = rt.GetObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    static engine::Label& Words(const std::string& name, engine::LayoutRect& parent, const std::string& text,
                                float size, engine::Color color) {
        engine::LayoutRect& rt = Child(name, parent);
        Stretch(rt);
        auto& label = rt.GetObject().AddComponent<engine::Label>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(color);
        label.SetAlignment(engine::Alignment::MiddleCenter);
        // The label covers its whole parent, so as a raycast target it would lie in front of the
        // box beneath it.
        label.SetRaycastTarget(false);
        return label;
    }

    // The default tolerance accepts a channel one 8-bit step away and refuses two. Alpha is
    // compared as well.
    static bool Near(engine::Color a, engine::Color b, float tolerance = 1.5f / 255) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    // Pixels of `rect` (screen pixels, y up) whose colour is `color`.
    int Count(const engine::Rect& rect, engine::Color color, float tolerance = 0.1f) {
        int count = 0;
        // Bounds are cut to whole pixels and the upper one is left out, so areas that share an
        // edge at a whole pixel count none twice. Sampling at +0.5 hits pixel centres.
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x)
                if (Near(renderer.PixelAt({x + 0.5f, y + 0.5f}), color, tolerance)) ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the renderer and the UI go before the engine.
    engine::Engine engine;
    engine::UiSystem ui;
    engine::Renderer renderer;
};
