/*
 * Extends the UI fixture so that tests can lay out coloured boxes and text, draw them and check
 * the resulting pixels. The static helpers build objects under a parent rectangle, and the
 * counting helper reads back what the renderer last drew, so a test has to render before it
 * counts.
 */
#pragma once

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

// The UI fixture with a renderer. PNGs go to the build folder's test-output/.
class DrawFixture : public UiFixture {
protected:
    static constexpr engine::Color kDarkGreen{0, 77 / 255.0f, 0, 1};

    // Only joins the path; the name comes without its extension.
    static std::string OutputPath(const std::string& name) {
        return std::string(TELVARION_TEST_OUTPUT_DIR) + "/" + name + ".png";
    }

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
        // The label fills its parent, so the centred alignment places the text in the middle of
        // the parent.
        Stretch(rt);
        auto& label = rt.GetObject().AddComponent<engine::Label>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(color);
        label.SetAlignment(engine::Alignment::MiddleCenter);
        label.SetRaycastTarget(false);
        return label;
    }

    // Each channel, alpha included, is compared on its own. The default tolerance accepts a
    // difference of one 8-bit step (1/255) and refuses two.
    static bool Near(engine::Color a, engine::Color b, float tolerance = 1.5f / 255) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    // Pixels of `rect` (screen pixels, y up) whose colour is `color`.
    int Count(const engine::Rect& rect, engine::Color color, float tolerance = 0.1f) {
        int count = 0;
        // Bounds are truncated and the upper one is excluded: x from 10 to 13 visits 10, 11 and
        // 12, sampled at their centres, 10.5 to 12.5.
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x)
                if (Near(renderer.PixelAt({x + 0.5f, y + 0.5f}), color, tolerance)) ++count;
        return count;
    }

    engine::Renderer renderer;
};
