/*
 * Owns the one pango font map and context that text is shaped with, built on first use, and
 * converts layout sizes into pango's integer units. Describe turns a family, size and style into a
 * font description, passing the size through FontSizeUnits so it stays in range.
 */
#include "engine/ui/TextEngine.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace engine {
namespace {

struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct Pango {
    // The map is declared before the context so that it is built first and released last.
    std::unique_ptr<PangoFontMap, GObjectDeleter> fontMap;
    std::unique_ptr<PangoContext, GObjectDeleter> context;

    Pango() {
        fontMap.reset(pango_cairo_font_map_new());
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap.get()), 72);
        context.reset(pango_font_map_create_context(fontMap.get()));
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context.get(), options);
        // Pango keeps its own copy of the options, so they are freed here.
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context.get(), FALSE);
    }
};

Pango& Instance() {
    static Pango pango;
    return pango;
}

} // namespace

PangoContext* TextEngine::Context() { return Instance().context.get(); }

void TextEngine::FontsChanged() {
    Pango& pango = Instance();
    // The map drops its lookups first; the context is then marked changed so that existing layouts
    // shape themselves again against the new fonts.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango.fontMap.get()));
    pango_context_changed(pango.context.get());
}

int TextEngine::FontSizeUnits(double size) {
    // Comparing this way round and negating also catches a size that fails every comparison.
    if (!(size >= 1)) size = 1;  // NaN too
    // With PANGO_SCALE at 1024, size 36 becomes 36864. The cap is applied before the conversion,
    // so lround's result fits an int.
    return static_cast<int>(std::lround(std::min(size, static_cast<double>(MaxFontSize)) * PANGO_SCALE));
}

int TextEngine::WidthUnits(float width) {
    // Negative and NaN widths become 0, which wraps as tightly as possible; at the other end
    // MaxWidth gives 1,024,000,000 units, still within an int.
    if (!(width >= 0)) width = 0;
    return static_cast<int>(std::lround(std::min(width, MaxWidth) * PANGO_SCALE));
}

TextEngine::FontDescription TextEngine::Describe(const std::string& family, float size, bool bold, bool italic) {
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    // At 72 dpi pango's points are layout units.
    pango_font_description_set_size(description.get(), FontSizeUnits(size));
    pango_font_description_set_weight(description.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace engine
