#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Vector2.h"

typedef struct _PangoLayout PangoLayout;

namespace engine {

// A text shaped by pango, in layout units: what texts measure and what the renderer draws.
class TextLayout {
public:
    struct Settings {
        std::string markup;
        std::string family;
        float size = 36;
        bool bold = false;
        bool italic = false;
        // Lines wrap at word boundaries (inside a word only when it cannot fit a line alone)
        // within this width; none: one line per line break.
        std::optional<float> wrapWidth;
        Alignment alignment = Alignment::TopLeft;
    };

    explicit TextLayout(const Settings& settings);

    // The logical extent, rounded up to whole units.
    Vector2 Size() const { return size_; }
    // What the glyphs cover, in layout units, y measured down from the layout's top: accents and
    // slanted letters may reach beyond the logical extent.
    Rect InkExtent() const { return ink_; }
    // Where a caret after the last character goes, y measured down from the layout's top.
    Rect CaretAtEnd() const;
    // Unique to this layout for the program's life: layouts never change, so two draws with the
    // same serial draw the same glyphs, even when a later layout reuses the memory.
    uint64_t Serial() const { return serial_; }
    PangoLayout* Handle() const { return layout_.get(); }

private:
    struct Unref {
        void operator()(PangoLayout* layout) const;
    };
    std::unique_ptr<PangoLayout, Unref> layout_;
    Vector2 size_;
    Rect ink_;
    uint64_t serial_;
};

} // namespace engine
