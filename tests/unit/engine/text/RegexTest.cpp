/*
 * Pins down what Regex does with UTF-8 text: full match, search, replace, split and listing of
 * matches, mostly through tables of pattern, text and expected result. Characters outside the BMP
 * must count as one character throughout. A bad pattern or replacement does not throw: it logs an
 * error and leaves the text as it was, so the failure tests look at the log as well as at the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/text/Regex.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Regex;
using Pieces = std::vector<std::string>;

namespace {

constexpr const char* kEmail = "^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$";
// The second alternative matters for Windows line ends: in "uno\r\n\r\ndos" it matches from the
// first \r. The first alternative alone would start at the \n and leave "uno\r" as the piece.
constexpr const char* kBlankLine = "\n\\s*\n|\r\n\\s*\r\n";
// The look-behind only checks the punctuation without taking it, so Split removes the white space
// and "Hola." keeps its dot.
constexpr const char* kSentenceEnd = "(?<=[\\.\\!\\?…])\\s+";

TEST(RegexTest, FullMatchAndSearchTable) {
    struct Case {
        const char* pattern;
        unsigned flags;
        const char* text;
        bool full;
        bool found;
    };
    // The two results differ when only part of the text matches: "[A-Z]" is found in "abcD" but
    // does not cover it.
    const Case cases[] = {
        {kEmail, Regex::None, "ana@correo.com", true, true},
        {kEmail, Regex::None, "a.b@c.d.e", true, true},
        {kEmail, Regex::None, "ñandú@páramo.co", true, true},
        {kEmail, Regex::None, "ana@correo", false, false},
        {kEmail, Regex::None, "ana@@correo.com", false, false},
        {kEmail, Regex::None, "ana perez@correo.com", false, false},
        // \s covers Unicode white space, not only ASCII.
        {kEmail, Regex::None, "ana@correo.com\u2003", false, false},
        {kEmail, Regex::None, "ana@correo.\u00A0com", false, false},
        // An ASCII class does not take accented capitals.
        {"[A-Z]", Regex::None, "abcD", false, true},
        {"[A-Z]", Regex::None, "ÑÁÉ", false, false},
        {"[0-9]", Regex::None, "\u0661\u0662", false, false},
        {"ñandú", Regex::IgnoreCase, "ÑANDÚ", true, true},
        {"^b$", Regex::None, "a\nb", false, false},
        {"^b$", Regex::Multiline, "a\nb", false, true},
        {"a.b", Regex::None, "a\nb", false, false},
        {"a.b", Regex::DotAll, "a\nb", true, true},
        // A character outside the BMP is one '.', never two halves.
        {"^.$", Regex::None, "🐉", true, true},
        {"^..$", Regex::None, "🐉", false, false},
        {"\\w+", Regex::None, "𝒜ñ", true, true},
        {"(?<!\\d)7", Regex::None, "17 x7", false, true},
        {"(?<!\\d)7", Regex::None, "17", false, false},
    };
    for (const Case& c : cases) {
        const Regex regex(c.pattern, c.flags);
        // An invalid pattern matches nothing, so without this check the rows that expect false
        // would pass for the wrong reason.
        ASSERT_TRUE(regex.Valid()) << c.pattern;
        EXPECT_EQ(regex.FullMatch(c.text), c.full) << c.pattern << " / " << c.text;
        EXPECT_EQ(regex.Search(c.text), c.found) << c.pattern << " / " << c.text;
    }
}

TEST(RegexTest, ReplaceSubstitutesMatchesAndGroups) {
    // Each tag becomes one space. The three between the words come from "</b>", the space already
    // there and "<size=40>".
    EXPECT_EQ(Regex("<[^>]+>").Replace("<b>La</b> <size=40>Llorona</size>", " "), " La   Llorona ");
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").Replace("ana@correo y luis@web", "$2:$1"), "correo:ana y web:luis");
    EXPECT_EQ(Regex("(?<user>\\w+)@").Replace("ana@x", "${user} en "), "ana en x");
    // The backslash makes the dollar sign plain text, so no group is inserted.
    EXPECT_EQ(Regex("a").Replace("a", "\\$1"), "$1");
    EXPECT_EQ(Regex("z").Replace("ñandú 🐉", "x"), "ñandú 🐉");
    // $0 is the whole match. The dragon is wrapped once, not as two halves.
    EXPECT_EQ(Regex(".").Replace("a🐉", "[$0]"), "[a][🐉]");
}

TEST(RegexTest, ReplacementNamingAMissingGroupLeavesTheTextAndLogs) {
    LogCapture log;
    // The pattern has a single group, so $3 names nothing and the match is not replaced at all.
    EXPECT_EQ(Regex("(a)").Replace("casa", "$3"), "casa");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(a)"));
}

TEST(RegexTest, SplitKeepsEmptyPieces) {
    struct Case {
        const char* pattern;
        const char* text;
        Pieces pieces;
    };
    // There is one piece more than there are separators, even when pieces are empty: "a,,b," has
    // three commas and gives four. "x*" matches empty before 'a', before 'b' and at the end, which
    // gives "", "a", "b" and a last "".
    const Case cases[] = {
        {kBlankLine, "uno\n\ndos\n \t\ntres", {"uno", "dos", "tres"}},
        {kBlankLine, "uno\r\n\r\ndos", {"uno", "dos"}},
        {kBlankLine, "\n\nuno\n\n", {"", "uno", ""}},
        {kBlankLine, "una sola línea\notra", {"una sola línea\notra"}},
        {kBlankLine, "", {""}},
        {kSentenceEnd, "Hola. ¿Qué tal?  Bien… sí! Fin", {"Hola.", "¿Qué tal?", "Bien…", "sí!", "Fin"}},
        {kSentenceEnd, "Sin punto final", {"Sin punto final"}},
        {",", "a,,b,", {"a", "", "b", ""}},
        // Empty matches advance one character each time instead of looping.
        {"x*", "ab", {"", "a", "b", ""}},
        // Captured groups are not pieces.
        {"(-)", "a-b", {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern).Split(c.text), c.pieces) << c.pattern << " / " << c.text;
}

TEST(RegexTest, MatchesListsEveryMatch) {
    EXPECT_EQ(Regex("\\d+").Matches("a1b22c333"), (Pieces{"1", "22", "333"}));
    EXPECT_EQ(Regex(".").Matches("a🐉"), (Pieces{"a", "🐉"}));
    EXPECT_TRUE(Regex("\\d").Matches("sin números").empty());
}

TEST(RegexTest, InvalidPatternLogsAndMatchesNothing) {
    // Must exist before the Regex, since the error is logged when the pattern is compiled in the
    // constructor.
    LogCapture log;
    const Regex regex("([a-z");
    EXPECT_FALSE(regex.Valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "([a-z"));

    EXPECT_FALSE(regex.Search("abc"));
    EXPECT_FALSE(regex.FullMatch(""));
    EXPECT_EQ(regex.Replace("abc", "x"), "abc");
    // With no match there is no separator, so the whole text comes back as the one piece.
    EXPECT_EQ(regex.Split("a b"), Pieces{"a b"});
    EXPECT_TRUE(regex.Matches("abc").empty());
}

TEST(RegexTest, MovedRegexKeepsItsPatternAndTheSourceMatchesNothing) {
    Regex source("\\d");
    Regex moved(std::move(source));
    EXPECT_TRUE(moved.Search("a1"));
    EXPECT_FALSE(source.Valid());  // NOLINT(bugprone-use-after-move): a moved-from Regex stays usable
    EXPECT_FALSE(source.Search("a1"));

    // Assigning gives the emptied object a working pattern again.
    source = Regex("b");
    EXPECT_TRUE(source.Search("abc"));
}

} // namespace
