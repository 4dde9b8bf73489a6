/*
 * Translates a small tag language into pango markup in one pass from left to right. ToMarkup looks
 * for each '<' and asks ReadTag whether a known tag starts there; if not, the character stays part
 * of the words around it. MarkupWriter receives words and tags in source order, escapes the words
 * and keeps a stack of what is open, from which it repairs the nesting. Finish has to come last,
 * as it closes what is left and gives the result away.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <glib.h>
#include <pango/pango.h>

#include "engine/ui/TextEngine.h"

namespace engine {
namespace {

enum class Kind { Bold, Italic, Underline, Color, Size };

struct OpenTag {
    Kind kind;
    std::string markup;  // the opening pango tag, to reopen it after an out-of-order close
};

struct Tag {
    Kind kind;
    bool closing;
    std::string markup;  // for an opening tag
    size_t length;       // in the source text
};

const char* CloseMarkup(Kind kind) {
    switch (kind) {
    case Kind::Bold:
        return "</b>";
    case Kind::Italic:
        return "</i>";
    case Kind::Underline:
        return "</u>";
    // Colour and size both open a span, so they share the closing tag below.
    case Kind::Color:
    case Kind::Size:
        break;
    }
    return "</span>";
}

// True for an empty text too; ColorMarkup checks the length first.
bool IsHex(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return g_ascii_isxdigit(c); });
}

std::optional<std::string> ColorMarkup(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#' || !IsHex(value.substr(1))) return std::nullopt;
    std::string markup = "<span foreground=\"" + std::string(value.substr(0, 7)) + "\"";
    if (value.size() == 9) {
        // Two hex digits give 0 to 255, and times 257 that spans 0 to 65535. "80" is 128 and
        // becomes 32896; 0 is raised to 1.
        const int alpha = g_ascii_xdigit_value(value[7]) * 16 + g_ascii_xdigit_value(value[8]);
        // Pango wants an alpha from 1 to 65536.
        markup += " fgalpha=\"" + std::to_string(std::max(1, alpha * 257)) + "\"";
    }
    return markup + ">";
}

// "50%" with a base size of 36 asks for a font size of 18. An empty result makes the caller show
// the tag as written.
std::optional<std::string> SizeMarkup(std::string_view value, float baseSize) {
    if (value.size() < 2 || value.back() != '%') return std::nullopt;
    value.remove_suffix(1);
    // from_chars would also take a minus sign, an exponent, "inf" or "nan", so only digits and
    // dots get through to it.
    if (!std::all_of(value.begin(), value.end(), [](char c) { return g_ascii_isdigit(c) || c == '.'; }))
        return std::nullopt;
    float percent = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    // The end check refuses "1.2.3", where parsing stops after "1.2". A number too large for a
    // float is an error and is refused, not clamped.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // Texts from the service carry any number: kept within what still shows.
    percent = std::clamp(percent, RichText::MinSizePercent, RichText::MaxSizePercent);
    return "<span size=\"" + std::to_string(TextEngine::FontSizeUnits(static_cast<double>(baseSize) * percent / 100.0)) +
           "\">";
}

// The tag at the start of `text` (which begins with '<'), if it is one of the subset.
std::optional<Tag> ReadTag(std::string_view text, float baseSize) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    // The text begins with '<', so `close` is at least 1 and the length cannot wrap below 0.
    const std::string_view inner = text.substr(1, close - 1);
    const size_t length = close + 1;
    struct Simple {
        std::string_view name;
        Kind kind;
        const char* open;
    };
    static constexpr Simple simple[] = {
        {"b", Kind::Bold, "<b>"}, {"i", Kind::Italic, "<i>"}, {"u", Kind::Underline, "<u>"}};
    for (const Simple& s : simple) {
        if (inner == s.name) return Tag{s.kind, false, s.open, length};
        if (inner.size() == s.name.size() + 1 && inner[0] == '/' && inner.substr(1) == s.name)
            return Tag{s.kind, true, {}, length};
    }
    if (inner == "/color") return Tag{Kind::Color, true, {}, length};
    if (inner == "/size") return Tag{Kind::Size, true, {}, length};
    // A value that cannot be read falls through to the final nullopt. The closing tag that
    // belonged to it then ends an outer colour if one is open.
    if (inner.starts_with("color="))
        if (auto markup = ColorMarkup(inner.substr(6))) return Tag{Kind::Color, false, *markup, length};
    if (inner.starts_with("size="))
        if (auto markup = SizeMarkup(inner.substr(5), baseSize)) return Tag{Kind::Size, false, *markup, length};
    return std::nullopt;
}

// `open_` lists the tags now open in `out_`, outermost first; every method leaves the two in step.
class MarkupWriter {
public:
    explicit MarkupWriter(bool upperCase) : upperCase_(upperCase) {}

    void Words(std::string_view text) {
        if (text.empty()) return;
        if (!upperCase_) {
            out_ += RichText::Escape(text);
            return;
        }
        // Upper case comes before escaping, or "&amp;" would turn into "&AMP;", which is no valid
        // entity. The result is a new string that g_free has to release.
        gchar* upper = g_utf8_strup(text.data(), static_cast<gssize>(text.size()));
        out_ += RichText::Escape(upper);
        g_free(upper);
    }

    void Open(const Tag& tag) {
        out_ += tag.markup;
        open_.push_back({tag.kind, tag.markup});
    }

    // False when no such tag is open.
    bool Close(Kind kind) {
        // Searched from the back, so the innermost tag of that kind is closed. "<b>x<i>y</b>z</i>"
        // becomes "<b>x<i>y</i></b><i>z</i>".
        auto it = std::find_if(open_.rbegin(), open_.rend(), [kind](const OpenTag& t) { return t.kind == kind; });
        if (it == open_.rend()) return false;
        const size_t index = static_cast<size_t>(open_.rend() - it) - 1;
        for (size_t i = open_.size(); i-- > index;) out_ += CloseMarkup(open_[i].kind);
        // Copied before the resize, which drops these entries from the stack.
        const std::vector<OpenTag> reopen(open_.begin() + static_cast<long>(index) + 1, open_.end());
        open_.resize(index);
        for (const OpenTag& t : reopen) {
            out_ += t.markup;
            open_.push_back(t);
        }
        return true;
    }

    std::string Finish() {
        for (size_t i = open_.size(); i-- > 0;) out_ += CloseMarkup(open_[i].kind);
        open_.clear();
        return std::move(out_);
    }

private:
    bool upperCase_;
    std::string out_;
    std::vector<OpenTag> open_;
};

} // namespace

// Works byte by byte, which is sound for UTF-8: the bytes of a multi-byte character are never
// equal to an ASCII one.
std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string RichText::ToMarkup(std::string_view text, const Options& options) {
    MarkupWriter writer(options.upperCase);
    if (!options.tags) {
        writer.Words(text);
        return writer.Finish();
    }
    // Everything before `wordsFrom` has been written; the text from there to `i` is words still
    // waiting.
    size_t wordsFrom = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::optional<Tag> tag = ReadTag(text.substr(i), options.baseSize);
        if (!tag) {
            // Steps over the '<' alone, so in "<a <b>" the real tag behind it is still found.
            ++i;
            continue;
        }
        // The waiting words go out first, so they keep the style that held before this tag.
        writer.Words(text.substr(wordsFrom, i - wordsFrom));
        if (!tag->closing) writer.Open(*tag);
        else if (!writer.Close(tag->kind)) writer.Words(text.substr(i, tag->length));
        i += tag->length;
        wordsFrom = i;
    }
    writer.Words(text.substr(wordsFrom));
    return writer.Finish();
}

} // namespace engine
