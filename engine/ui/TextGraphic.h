#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AssignIfDifferent.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// What both text widgets share: a text drawn with pango in its rectangle, in a font, size,
// style, colour and alignment, wrapping words within the rectangle's width or not, optionally
// with rich-text tags (see RichText), optionally sized automatically between a minimum and a
// maximum.
//
// For layouts a text asks, across, for its width on one line (never more than it needs) and,
// down, for its height wrapped at the width it was given, so a long text makes a fitted box
// taller, never wider. Shaped layouts are kept until something that changes them changes.
class TextGraphic : public Graphic, public LayoutSource {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Null: the default font.
    const std::shared_ptr<const Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { if (AssignIfDifferent(fontSize_, size)) Changed(); }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { if (AssignIfDifferent(fontStyle_, style)) Changed(); }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { if (AssignIfDifferent(alignment_, alignment)) Changed(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { if (AssignIfDifferent(wordWrap_, wrap)) Changed(); }
    bool RichTextEnabled() const { return richText_; }
    void SetRichText(bool rich) { if (AssignIfDifferent(richText_, rich)) Changed(); }
    // With auto-size on, the text is drawn at the largest whole size from min to max at which
    // it fits its rectangle (at min when none does); layouts are asked for at max.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { if (AssignIfDifferent(autoSize_, autoSize)) Changed(); }
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size) { if (AssignIfDifferent(fontSizeMin_, size)) Changed(); }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size) { if (AssignIfDifferent(fontSizeMax_, size)) Changed(); }

    // The font of every text without a font of its own, labels and basic texts alike (the app
    // sets its typeface here once); may be set to none.
    static std::shared_ptr<const Font> DefaultFont();
    static void SetDefaultFont(std::shared_ptr<const Font> font);
    // The font it draws with: its own, else the default, else DejaVu Sans.
    std::shared_ptr<const Font> EffectiveFont() const;
    // The size it draws at in a rectangle of `box` units.
    float ResolvedFontSize(Vector2 box);
    float ResolvedFontSize();
    float PreferredWidth();
    float PreferredHeight(float width);
    // What it shows, as pango markup, at `size`.
    std::string Markup(float size) const;
    // The shaped text for a rectangle `width` wide at `size`.
    const TextLayout& LayoutFor(float width, float size);

    // Where a typing caret after the last character goes, in world space, for `frame`.
    Rect CaretRect(const RectFrame& frame);

    void Draw(Painter& painter, const RectFrame& frame, Color color) override;
    LayoutSizes LayoutInput(Axis axis, LayoutPass& pass) override;

protected:
    explicit TextGraphic(bool richText) : Graphic(Color::Black()), richText_(richText) {}

private:
    struct CachedLayout {
        std::unique_ptr<TextLayout> layout;
        uint64_t version = 0;
        std::optional<float> width;
        float size = 0;
    };
    void Changed();
    float LayoutSize() const { return autoSize_ ? fontSizeMax_ : fontSize_; }
    const TextLayout& Cached(CachedLayout& cache, std::optional<float> width, float size);
    std::unique_ptr<TextLayout> Shape(std::optional<float> width, float size) const;
    bool Fits(Vector2 box, float size) const;
    // Where the layout's top-left corner goes in `box` (local units).
    Vector2 Placement(const Rect& box, const TextLayout& layout) const;

    std::string text_;
    std::shared_ptr<const Font> font_;
    float fontSize_ = 36;
    FontStyle fontStyle_ = FontStyle::Normal;
    Alignment alignment_ = Alignment::TopLeft;
    bool wordWrap_ = true;
    bool richText_;
    bool autoSize_ = false;
    float fontSizeMin_ = 18;
    float fontSizeMax_ = 72;

    uint64_t version_ = 1;
    CachedLayout oneLine_;
    CachedLayout drawn_;
    struct {
        uint64_t version = 0;
        Vector2 box;
        float size = 0;
    } autoSized_;
};

} // namespace engine
