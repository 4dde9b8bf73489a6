/*
 * Turns a string and its style settings into shaped pango layouts, then measures, places and draws
 * them. A changed setting goes through Changed, which raises version_; the cached layouts and the
 * remembered automatic size carry the version they were made for, so they are rebuilt lazily on
 * next use. Drawing and the caret both resolve the font size for the box, fetch the layout for
 * that size and place it, so they agree on where the text is.
 */
#include "engine/ui/TextGraphic.h"

#include <cmath>

#include <glib.h>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

std::shared_ptr<const Font>& SharedDefault() {
    static std::shared_ptr<const Font> font = Font::Default();
    return font;
}

} // namespace

std::shared_ptr<const Font> TextGraphic::DefaultFont() { return SharedDefault(); }
void TextGraphic::SetDefaultFont(std::shared_ptr<const Font> font) { SharedDefault() = std::move(font); }

void TextGraphic::Changed() {
    // Raising the version makes every cached result stale at once without touching the caches.
    ++version_;
    VisualChanges::Raise();
    LayoutSystem::MarkDirty(GetObject());
}

void TextGraphic::SetText(std::string text) {
    if (AssignIfDifferent(text_, std::move(text))) Changed();
}

void TextGraphic::SetFont(std::shared_ptr<const Font> font) {
    if (AssignIfDifferent(font_, std::move(font))) Changed();
}

std::shared_ptr<const Font> TextGraphic::EffectiveFont() const {
    if (font_) return font_;
    if (auto shared = SharedDefault()) return shared;
    // Reached when the shared default was set to none, so Shape can use the result without a check
    // of its own.
    return Font::Default();
}

std::string TextGraphic::Markup(float size) const {
    // Pango refuses invalid UTF-8 outright; what cannot be read shows as U+FFFD instead.
    gchar* valid = g_utf8_make_valid(text_.data(), static_cast<gssize>(text_.size()));
    RichText::Options options;
    options.tags = richText_;
    options.upperCase = HasStyle(fontStyle_, FontStyle::UpperCase);
    options.baseSize = size;
    std::string markup = RichText::ToMarkup(valid, options);
    g_free(valid);
    return markup;
}

std::unique_ptr<TextLayout> TextGraphic::Shape(std::optional<float> width, float size) const {
    TextLayout::Settings settings;
    settings.markup = Markup(size);
    settings.family = EffectiveFont()->Family();
    settings.size = size;
    settings.bold = HasStyle(fontStyle_, FontStyle::Bold);
    settings.italic = HasStyle(fontStyle_, FontStyle::Italic);
    settings.wrapWidth = width;
    settings.alignment = alignment_;
    return std::make_unique<TextLayout>(settings);
}

// Reshapes only if the version, width or size differs from the last call. The returned reference
// lasts until the next reshape of the same cache, so callers should not hold on to it.
const TextLayout& TextGraphic::Cached(CachedLayout& cache, std::optional<float> width, float size) {
    if (!cache.layout || cache.version != version_ || cache.width != width || cache.size != size) {
        cache.layout = Shape(width, size);
        cache.version = version_;
        cache.width = width;
        cache.size = size;
    }
    return *cache.layout;
}

const TextLayout& TextGraphic::LayoutFor(float width, float size) {
    // Without wrapping the width has no effect, so it is left out of the key and resizing the box
    // does not reshape. Keeping this layout apart from drawn_ also stops a preferred-width query
    // from evicting the wrapped one.
    if (!wordWrap_) return Cached(oneLine_, std::nullopt, size);
    return Cached(drawn_, width, size);
}

bool TextGraphic::Fits(Vector2 box, float size) const {
    // Shapes a throwaway layout, so the trial sizes of the search leave both caches alone.
    const Vector2 shaped = Shape(wordWrap_ ? std::optional<float>(box.x) : std::nullopt, size)->Size();
    return shaped.x <= box.x && shaped.y <= box.y;
}

float TextGraphic::ResolvedFontSize(Vector2 box) {
    if (!autoSize_) return fontSize_;
    // version_ starts at 1 and the remembered version at 0, so the first call always searches.
    if (autoSized_.version == version_ && autoSized_.box == box) return autoSized_.size;
    // The largest whole size that fits, by bisection: fitting only gets harder as size grows.
    float low = std::ceil(fontSizeMin_);
    float high = std::floor(fontSizeMax_);
    // Stays the answer when no whole size fits or none lies in the range: 18.2 to 18.8 gives low
    // 19 and high 18, and the loop never runs.
    float best = fontSizeMin_;
    while (low <= high) {
        // From 18 to 72 the first try is 45; if it fits, the search goes on in 46 to 72 with 59,
        // otherwise in 18 to 44 with 31.
        const float middle = std::floor((low + high) / 2);
        if (Fits(box, middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    autoSized_ = {version_, box, best};
    return best;
}

float TextGraphic::ResolvedFontSize() { return ResolvedFontSize(GetLayoutRect().GetRect().size); }

float TextGraphic::PreferredWidth() { return Cached(oneLine_, std::nullopt, LayoutSize()).Size().x; }

float TextGraphic::PreferredHeight(float width) { return LayoutFor(width, LayoutSize()).Size().y; }

LayoutSizes TextGraphic::LayoutInput(Axis axis, LayoutPass& pass) {
    if (axis == Axis::Horizontal) return {0, PreferredWidth(), 0};
    // The height depends on where lines wrap, so it needs the width the pass has given this
    // rectangle, not the preferred one.
    return {0, PreferredHeight(pass.WidthOf(GetLayoutRect())), 0};
}

Vector2 TextGraphic::Placement(const Rect& box, const TextLayout& layout) const {
    const Vector2 shaped = layout.Size();
    // A wrapped layout aligns its lines across the box itself; a single line is placed here.
    const float x = box.min.x + (wordWrap_ ? 0 : (box.size.x - shaped.x) * HorizontalFraction(alignment_));
    // Local y grows upwards, so the offset is taken from the top edge: a text 40 high in a box 100
    // high with its top at 100 starts at 70 for a fraction of 0.5.
    const float top = box.Max().y - (box.size.y - shaped.y) * VerticalFractionFromTop(alignment_);
    return {x, top};
}

void TextGraphic::Draw(Painter& painter, const RectFrame& frame, Color color) {
    const Rect& box = frame.rect;
    const TextLayout& layout = LayoutFor(box.size.x, ResolvedFontSize(box.size));
    painter.DrawText(layout, frame.ToWorld(Placement(box, layout)), frame.scale, color);
}

Rect TextGraphic::CaretRect(const RectFrame& frame) {
    const Rect& box = frame.rect;
    const TextLayout& layout = LayoutFor(box.size.x, ResolvedFontSize(box.size));
    const Rect caret = layout.CaretAtEnd();
    const Vector2 topLeft = Placement(box, layout);
    // Layout y runs down from the top; a caret is a tenth of its line's height wide.
    const Vector2 lo = frame.ToWorld({topLeft.x + caret.min.x, topLeft.y - caret.min.y - caret.size.y});
    const Vector2 hi = frame.ToWorld({topLeft.x + caret.min.x + std::max(2.0f, caret.size.y / 10), topLeft.y - caret.min.y});
    return Rect::FromMinMax(lo, hi);
}

} // namespace engine
