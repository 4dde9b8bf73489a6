// Rich-text tags into pango markup: the subset, literal text, nesting repaired.
#include <gmock/gmock.h>

#include <pango/pango.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Checks how rich-text tags turn into pango markup by comparing exact strings, then has pango
// parse the table's results. Each row of the table pairs an input with the markup expected at a
// base size of 40, and one loop runs them. Two smaller tests change the switches for tags and
// upper case. The last test goes on to lay out markup with extreme sizes and widths, where only
// the bounds of the measured size matter.
struct MarkupCase {
    const char* name;
    const char* text;
    const char* markup;
};

// Sizes are in pango's 1024ths: 50% of 40 is 20, and 20 * 1024 = 20480. The percentage is held
// between a tenth and ten times the base, so 0% gives 4 * 1024 = 4096 and 20000% gives 400 * 1024
// = 409600. Alpha widens from 8 to 16 bits: 0x80 is 128, and 128 * 257 = 32896.
const MarkupCase kCases[] = {
    {"plain", "Hola", "Hola"},
    {"escaped", "a & b < c > \"d\" 'e'", "a &amp; b &lt; c &gt; &quot;d&quot; &apos;e&apos;"},
    {"bold italic underline", "<b>x</b><i>y</i><u>z</u>", "<b>x</b><i>y</i><u>z</u>"},
    {"colour", "<color=#004D00>x</color>", "<span foreground=\"#004D00\">x</span>"},
    {"colour with alpha", "<color=#FF000080>x</color>", "<span foreground=\"#FF0000\" fgalpha=\"32896\">x</span>"},
    {"size of the base", "<size=50%>x</size>", "<span size=\"20480\">x</span>"},
    {"huge size kept at ten times", "<size=20000%>x</size>", "<span size=\"409600\">x</span>"},
    {"endless size kept at ten times", "<size=99999999999999999999999999999%>x</size>", "<span size=\"409600\">x</span>"},
    {"tiny size kept at a tenth", "<size=0%>x</size>", "<span size=\"4096\">x</span>"},
    {"terms label", "Acepto los <b><color=#004D00><u>términos y condiciones</u></color></b>",
     "Acepto los <b><span foreground=\"#004D00\"><u>términos y condiciones</u></span></b>"},
    {"unknown tags shown as written", "<blink>x</blink>", "&lt;blink&gt;x&lt;/blink&gt;"},
    {"malformed colour shown as written", "<color=verde>x</color>", "&lt;color=verde&gt;x&lt;/color&gt;"},
    {"malformed size shown as written", "<size=big%>x</size>", "&lt;size=big%&gt;x&lt;/size&gt;"},
    {"markup of its own shown as written", "<span weight=\"bold\">x</span>",
     "&lt;span weight=&quot;bold&quot;&gt;x&lt;/span&gt;"},
    {"out of order closes and reopens", "<b><i>x</b>y</i>", "<b><i>x</i></b><i>y</i>"},
    {"left open is closed", "<b>x<u>y", "<b>x<u>y</u></b>"},
    {"closing with nothing open", "x</b>", "x&lt;/b&gt;"},
    {"a bracket before a tag", "<<b>x</b>", "&lt;<b>x</b>"},
    {"no closing bracket", "1 < 2", "1 &lt; 2"},
    {"line breaks kept", "<b>1. Qué es</b>\nTexto\n\n", "<b>1. Qué es</b>\nTexto\n\n"},
};

TEST(RichTextTest, TagsBecomeMarkupAndEverythingElseIsShownAsWritten) {
    for (const MarkupCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string markup = RichText::ToMarkup(c.text, {true, false, 40});
        EXPECT_EQ(markup, c.markup);
        // A mistake in the table could match a mistake in the code, so pango has the last word.
        // The -1 says the text ends at its null, and the 0 turns accelerator marks off.
        EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) << markup;
    }
}

TEST(RichTextTest, WithTagsOffEverythingIsText) {
    EXPECT_EQ(RichText::ToMarkup("<b>x</b> & y", {false, false, 40}), "&lt;b&gt;x&lt;/b&gt; &amp; y");
}

TEST(RichTextTest, UpperCaseChangesWordsNotTags) {
    // The colour's hex digits must stay lower case while the words around them change, and é must
    // become É, which an ASCII-only conversion would miss.
    EXPECT_EQ(RichText::ToMarkup("<b>términos</b> y <color=#8c1d18>condiciones</color>", {true, true, 40}),
              "<b>TÉRMINOS</b> Y <span foreground=\"#8c1d18\">CONDICIONES</span>");
    EXPECT_EQ(RichText::ToMarkup("Aviso", {false, true, 40}), "AVISO");
}

// Whatever size or width reaches pango, the text is laid out and measures something finite.
TEST(RichTextTest, SizesAndWidthsThatReachPangoAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float size;
        std::optional<float> wrap;
    };
    for (const Case c : {Case{3e6f, 500}, Case{nan, 500}, Case{-4, nan}, Case{36, inf}, Case{36, 1e12f}, Case{inf, -1}}) {
        SCOPED_TRACE(std::to_string(c.size));
        TextLayout::Settings settings;
        // The odd size goes in twice, as the base of the markup's percentage and as the layout's
        // own size, so both ways into pango are tried.
        settings.markup = RichText::ToMarkup("Hola <size=20000%>mundo</size>", {true, false, c.size});
        settings.size = c.size;
        settings.wrapWidth = c.wrap;
        const Vector2 size = TextLayout(settings).Size();
        // Comparisons with NaN are false, so the two bounds on x rule out NaN and infinity. The
        // height has no upper bound and needs isfinite.
        EXPECT_GT(size.x, 0);
        EXPECT_LT(size.x, 200'000);
        EXPECT_TRUE(std::isfinite(size.y) && size.y > 0);
    }
}

} // namespace
