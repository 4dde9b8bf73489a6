#pragma once

#include <memory>
#include <string>

#include <pango/pango.h>

namespace engine {

// The pango context every text is measured and drawn with. It works in layout units: 72 dpi,
// so a point is a unit, with metrics neither hinted nor rounded to pixels, so a text measures the
// same at every scale the canvases draw it at. Main thread only, like the rest of the UI.
class TextEngine {
public:
    static PangoContext* Context();
    // Fonts were added to fontconfig: the font map forgets what it had looked up.
    static void FontsChanged();

    struct FontDescriptionDeleter {
        void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
    };
    using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;
    static FontDescription Describe(const std::string& family, float size, bool bold, bool italic);

    // Every size and width that reaches pango is kept where its integer units hold it and text
    // still shows: font sizes between 1 and MaxFontSize layout units (not a number: 1), widths
    // between 0 and MaxWidth.
    static constexpr float MaxFontSize = 2048;
    static constexpr float MaxWidth = 1'000'000;
    static int FontSizeUnits(double size);
    static int WidthUnits(float width);
};

} // namespace engine
