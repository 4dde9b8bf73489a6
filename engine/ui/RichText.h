#pragma once

#include <string>
#include <string_view>

namespace engine {

// Turns a text widget's text into pango markup.
//
// With tags on, the subset <b> <i> <u> <color=#RRGGBB> (or #RRGGBBAA) and <size=NN%> (of the
// text's own size, kept between 10 % and 1000 %) and their closing tags are understood; everything else, unknown or malformed
// tags included, is shown as written. Tags may close out of order: the markup closes and reopens
// around them, so it always nests. A closing tag with nothing open is shown as written too, and
// whatever is still open at the end is closed. With tags off the whole text is shown as written.
// Upper case applies to the words, never to the tags. The text must be valid UTF-8.
class RichText {
public:
    struct Options {
        bool tags = true;
        bool upperCase = false;
        // The size that <size=NN%> takes a percentage of, in layout units.
        float baseSize = 36;
    };

    // <size=NN%> is kept within these, whatever the text says.
    static constexpr float MinSizePercent = 10;
    static constexpr float MaxSizePercent = 1000;

    static std::string ToMarkup(std::string_view text, const Options& options);
    // `text` with & < > ' " escaped for markup.
    static std::string Escape(std::string_view text);
};

} // namespace engine
