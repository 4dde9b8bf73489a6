#pragma once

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
    // Where a caret after the last character goes, y measured down from the layout's top.
    Rect CaretAtEnd() const;
    PangoLayout* Handle() const { return layout_.get(); }

private:
    struct Unref {
        void operator()(PangoLayout* layout) const;
    };
    std::unique_ptr<PangoLayout, Unref> layout_;
    Vector2 size_;
};

} // namespace engine
