/*
 * Checks the Unicode helpers on UTF-8 strings: trimming, case, normal forms, categories, and the
 * UTF-16 view of a text. Lengths, positions and category removal count UTF-16 code units, so a
 * character outside the BMP takes two places. Ill-formed bytes are input like any other: trimming
 * keeps them, and conversions read them as U+FFFD. The culture is state shared by all callers, so
 * the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/text/Unicode.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Unicode;
using Category = engine::Unicode::Category;

namespace {

TEST(UnicodeTest, TrimAndBlankUseUnicodeWhiteSpace) {
    struct Case {
        const char* input;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"\u0085\u00A0\u1680\u2003\u2028\u2029\u202F\u205F\u3000", ""},
        {"  a  b  ", "a  b"},
        {"\u00A0Tunjo\u2003", "Tunjo"},
        // A zero-width space and a byte-order mark are format characters, not white space.
        {"\u200Bx\uFEFF", "\u200Bx\uFEFF"},
        // Ill-formed bytes are text: never trimmed away, never crash.
        {" \xFF\xFE ", "\xFF\xFE"},
        {"\xE2\x82", "\xE2\x82"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unicode::Trim(c.input), c.trimmed) << c.input;
        // One table serves both functions: a text is blank exactly when trimming leaves nothing.
        // Two ill-formed bytes between spaces are therefore not blank.
        EXPECT_EQ(Unicode::IsBlank(c.input), std::string(c.trimmed).empty()) << c.input;
    }
}

TEST(UnicodeTest, CaseMappingsFollowTheirRules) {
    EXPECT_EQ(Unicode::ToLowerInvariant("ÁÉÍÓÚÜÑ"), "áéíóúüñ");
    EXPECT_EQ(Unicode::ToLowerCulture("Ana.Pérez@Correo.COM"), "ana.pérez@correo.com");
    EXPECT_EQ(Unicode::ToUpperCulture("ñandú"), "ÑANDÚ");
    // Full mappings: one letter may become two.
    EXPECT_EQ(Unicode::ToUpperCulture("calle straße"), "CALLE STRASSE");
    EXPECT_EQ(Unicode::ToLowerInvariant("ß"), "ß");
    // Case outside the BMP (Deseret), and letters without case.
    EXPECT_EQ(Unicode::ToLowerInvariant("\U00010400"), "\U00010428");
    // The script 𝒜 is an uppercase letter by category but has no lowercase mapping, so it stays as
    // it is.
    EXPECT_EQ(Unicode::ToLowerInvariant("𝒜🐉"), "𝒜🐉");
}

TEST(UnicodeTest, CultureIsSettableAndOnlyCultureCallsFollowIt) {
    // Stops the test before it changes anything if the starting culture is not the expected one.
    ASSERT_EQ(Unicode::Culture(), "es-CO");
    EXPECT_EQ(Unicode::ToLowerCulture("I"), "i");

    Unicode::SetCulture("tr-TR");
    EXPECT_EQ(Unicode::Culture(), "tr-TR");
    // Turkish pairs 'I' with the dotless 'ı', which makes this letter a good probe for whether the
    // culture is followed.
    EXPECT_EQ(Unicode::ToLowerCulture("I"), "ı");
    EXPECT_EQ(Unicode::ToLowerInvariant("I"), "i");

    LogCapture log;
    // A POSIX locale name is not accepted: the call warns and the culture set before stays in
    // force.
    Unicode::SetCulture("es_CO.UTF-8");
    EXPECT_EQ(Unicode::Culture(), "tr-TR");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "es_CO.UTF-8"));

    // The culture outlives this test, so it is put back for the tests that run later in the same
    // process.
    Unicode::SetCulture("es-CO");
    EXPECT_EQ(Unicode::ToLowerCulture("I"), "i");
}

TEST(UnicodeTest, NormalFormsDecomposeAndCompose) {
    EXPECT_EQ(Unicode::NormalizeNfd("é"), "e\u0301");
    EXPECT_EQ(Unicode::NormalizeNfc("e\u0301"), "é");
    // The Angstrom sign is canonically equivalent to Å, and composing gives the ordinary letter,
    // not the sign back.
    EXPECT_EQ(Unicode::NormalizeNfc("\u212B"), "\u00C5");
    // The stroke of ø is not a combining mark in Unicode, so there is nothing to split off.
    EXPECT_EQ(Unicode::NormalizeNfd("ø"), "ø");
    EXPECT_EQ(Unicode::NormalizeNfd("\xFF"), "\uFFFD");
}

TEST(UnicodeTest, RemoveCategoryWorksOnCodeUnits) {
    EXPECT_EQ(Unicode::RemoveCategory("a1b22", Category::DecimalDigitNumber), "ab");
    // Removing surrogates removes every character outside the BMP, as code units say.
    EXPECT_EQ(Unicode::RemoveCategory("a🐉b𝒜", Category::Surrogate), "ab");
    // As a code point the dragon is OtherSymbol, but this function looks at its two halves, and
    // both are surrogates. Hence it stays here and went away above.
    EXPECT_EQ(Unicode::RemoveCategory("a🐉b", Category::OtherSymbol), "a🐉b");
}

TEST(UnicodeTest, CategoriesAsIcuNumbersThem) {
    struct Case {
        char32_t codePoint;
        Category category;
    };
    // The last two values are written as numbers because no character literal can name them:
    // 0xD800 is half of a pair, and 0x110000 lies just past the last code point, U+10FFFF.
    const Case cases[] = {
        {U'A', Category::UppercaseLetter},     {U'Ñ', Category::UppercaseLetter},
        {U'ñ', Category::LowercaseLetter},     {U'ß', Category::LowercaseLetter},
        {U'7', Category::DecimalDigitNumber},  {U'\u0661', Category::DecimalDigitNumber},
        {U' ', Category::SpaceSeparator},      {U'\u00A0', Category::SpaceSeparator},
        {U'\u0301', Category::NonSpacingMark}, {U'\u20DD', Category::EnclosingMark},
        {U'\u0903', Category::CombiningSpacingMark}, {U'¿', Category::OtherPunctuation},
        {U'…', Category::OtherPunctuation},    {U'-', Category::DashPunctuation},
        {U'$', Category::CurrencySymbol},      {U'\u200B', Category::Format},
        {U'𝒜', Category::UppercaseLetter},     {U'🐉', Category::OtherSymbol},
        {U'\U0001D167', Category::NonSpacingMark}, {U'\uE000', Category::PrivateUse},
        {char32_t{0xD800}, Category::Surrogate},      {char32_t{0x110000}, Category::Unassigned},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unicode::CategoryOf(c.codePoint), c.category) << std::hex << static_cast<uint32_t>(c.codePoint);
}

TEST(UnicodeTest, CategoryAtReadsCodeUnits) {
    // In code units 'Ñ' is at 0, the dragon at 1 and 2, and '7' at 3. Index 4 is past the end and
    // gives Unassigned instead of failing.
    const std::string text = "Ñ🐉7";
    EXPECT_EQ(Unicode::CategoryAt(text, 0), Category::UppercaseLetter);
    EXPECT_EQ(Unicode::CategoryAt(text, 1), Category::Surrogate);
    EXPECT_EQ(Unicode::CategoryAt(text, 2), Category::Surrogate);
    EXPECT_EQ(Unicode::CategoryAt(text, 3), Category::DecimalDigitNumber);
    EXPECT_EQ(Unicode::CategoryAt(text, 4), Category::Unassigned);
}

TEST(UnicodeTest, LengthsCountUtf16CodeUnits) {
    struct Case {
        const char* text;
        size_t units;
    };
    // A sequence cut short counts once, whatever its bytes: "a\xE2\x82" is 'a' plus one
    // replacement, so 2. The bytes FF and FE can never start a sequence and count one each.
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"ñandú", 5}, {"e\u0301", 2}, {"🐉", 2}, {"𝒜b", 3},
        // Each ill-formed sequence counts as the one U+FFFD it reads as.
        {"\xFF\xFE", 2}, {"a\xE2\x82", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unicode::Utf16Length(c.text), c.units) << c.text;
        // The length must agree with the size of the real conversion, ill-formed input included.
        EXPECT_EQ(Unicode::ToUtf16(c.text).size(), c.units) << c.text;
    }
}

TEST(UnicodeTest, TruncateNeverSplitsASurrogatePair) {
    struct Case {
        const char* text;
        size_t units;
        const char* expected;
    };
    // "a🐉b" has four units. A limit of 2 would cut the dragon in half, so the result stops at "a";
    // with 3 the pair fits whole.
    const Case cases[] = {
        {"a🐉b", 0, ""},   {"a🐉b", 1, "a"},     {"a🐉b", 2, "a"}, {"a🐉b", 3, "a🐉"},
        {"a🐉b", 4, "a🐉b"}, {"a🐉b", 99, "a🐉b"}, {"🐉", 1, ""},    {"ñandú", 3, "ñan"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unicode::TruncateUtf16(c.text, c.units), c.expected) << c.text << " " << c.units;
}

TEST(UnicodeTest, ConversionsRoundTripAndSubstituteIllFormedInput) {
    const std::string text = "Ñandú 🐉 𝒜 …";
    EXPECT_EQ(Unicode::FromUtf16(Unicode::ToUtf16(text)), text);
    // U+1F409 less 0x10000 is 0xF409. Its upper bits, 0x3D, give D83D and its low ten bits, 0x009,
    // give DC09.
    EXPECT_EQ(Unicode::ToUtf16("🐉"), u"\xD83D\xDC09");
    EXPECT_EQ(Unicode::ToUtf16("a\xC3"), u"a\uFFFD");
    // ED cannot be followed by A0 in well-formed UTF-8, so each of the three bytes is replaced on
    // its own.
    EXPECT_EQ(Unicode::ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    // The length is passed because the array has no terminator. The high surrogate is followed by
    // 'b' instead of its other half, so it alone becomes U+FFFD.
    EXPECT_EQ(Unicode::FromUtf16(std::u16string_view(lone, 3)), "a\uFFFDb");
}

} // namespace
