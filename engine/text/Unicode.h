#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Unicode services over ICU. Text is UTF-8 everywhere; where behaviour is defined on UTF-16
// code units (lengths, categories), the conversion happens inside these calls. Ill-formed UTF-8
// reads as U+FFFD wherever text is converted; Trim and IsBlank read it as text, not space.
class Unicode {
public:
    // Unicode general categories, as ICU numbers them (UCharCategory).
    enum class Category : int8_t {
        Unassigned = 0, UppercaseLetter, LowercaseLetter, TitlecaseLetter, ModifierLetter, OtherLetter,
        NonSpacingMark, EnclosingMark, CombiningSpacingMark, DecimalDigitNumber, LetterNumber, OtherNumber,
        SpaceSeparator, LineSeparator, ParagraphSeparator, Control, Format, PrivateUse, Surrogate,
        DashPunctuation, StartPunctuation, EndPunctuation, ConnectorPunctuation, OtherPunctuation,
        MathSymbol, CurrencySymbol, ModifierSymbol, OtherSymbol, InitialPunctuation, FinalPunctuation,
    };

    // Removes Unicode white space at both ends.
    static std::string Trim(std::string_view text);
    // True when the text is empty or only white space.
    static bool IsBlank(std::string_view text);
    // Lower case by culture-independent rules.
    static std::string ToLowerInvariant(std::string_view text);
    // Lower case by the rules of the device's culture (Culture()).
    static std::string ToLowerCulture(std::string_view text);
    static std::string ToUpperCulture(std::string_view text);
    // The device's culture as a BCP 47 tag; default "es-CO".
    static const std::string& Culture();
    // A tag that is not BCP 47 ("es_CO.UTF-8") logs a warning and leaves the culture as it was.
    static void SetCulture(std::string tag);

    static std::string NormalizeNfd(std::string_view text);
    static std::string NormalizeNfc(std::string_view text);
    // Removes every UTF-16 code unit of category `category`.
    static std::string RemoveCategory(std::string_view text, Category category);

    // Length in UTF-16 code units.
    static size_t Utf16Length(std::string_view text);
    // The longest prefix of at most `units` UTF-16 code units that does not split a character
    // (a surrogate pair); a base letter and its combining marks may be parted.
    static std::string TruncateUtf16(std::string_view text, size_t units);
    // The general category of the UTF-16 code unit at `index` (a lone surrogate reads Surrogate;
    // an index past the end reads Unassigned).
    static Category CategoryAt(std::string_view text, size_t index);
    static Category CategoryOf(char32_t codePoint);

    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
};

} // namespace engine
