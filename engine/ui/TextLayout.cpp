/*
 * Shapes marked-up text with pango once, in the constructor, and keeps the measured extents beside
 * the layout, so asking for sizes later needs no new measuring. Font, alignment and wrapping go in
 * first, then the markup, then the measuring, which depends on them all.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <pango/pango.h>

#include "engine/ui/TextEngine.h"

namespace engine {
namespace {

PangoAlignment PangoAlign(Alignment alignment) {
    const float x = HorizontalFraction(alignment);
    if (x == 0) return PANGO_ALIGN_LEFT;
    return x == 1 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_CENTER;
}

float Units(int pangoUnits) { return static_cast<float>(pangoUnits) / PANGO_SCALE; }

// Starts at 1, so 0 is not handed out. Relaxed order is enough, since only uniqueness counts.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void TextLayout::Unref::operator()(PangoLayout* layout) const { g_object_unref(layout); }

TextLayout::TextLayout(const Settings& settings)
    : layout_(pango_layout_new(TextEngine::Context())), serial_(NextSerial()) {
    PangoLayout* layout = layout_.get();
    const auto font = TextEngine::Describe(settings.family, settings.size, settings.bold, settings.italic);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_alignment(layout, PangoAlign(settings.alignment));
    // A wrap width that is not a number or endless (a canvas of scale 0) wraps nothing.
    if (settings.wrapWidth && std::isfinite(*settings.wrapWidth)) {
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_width(layout, TextEngine::WidthUnits(*settings.wrapWidth));
    }
    pango_layout_set_markup(layout, settings.markup.c_str(), static_cast<int>(settings.markup.size()));
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    // With 1024 pango units to a layout unit, a logical width of 1536 is 1.5 and becomes 2; the
    // ink extent keeps its fractions.
    size_ = {std::ceil(Units(logical.width)), std::ceil(Units(logical.height))};
    ink_ = {{Units(ink.x), Units(ink.y)}, {Units(ink.width), Units(ink.height)}};
}

Rect TextLayout::CaretAtEnd() const {
    PangoRectangle strong;
    // A byte index into the text as pango holds it, with the tags removed, so the markup's length
    // would not do.
    const int end = static_cast<int>(std::strlen(pango_layout_get_text(layout_.get())));
    pango_layout_get_cursor_pos(layout_.get(), end, &strong, nullptr);
    return {{Units(strong.x), Units(strong.y)}, {0, Units(strong.height)}};
}

} // namespace engine
