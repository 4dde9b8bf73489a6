// Texts measured by pango: sizes for layouts, styles, auto-size, fonts.
#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/UiFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextTest : public UiFixture {
protected:
    Label& MakeLabel(const std::string& text, float size = 40) {
        auto& label = Child("texto", MakeCanvas("Lienzo", 0)).GetObject().AddComponent<Label>();
        label.SetFontSize(size);
        label.SetText(text);
        return label;
    }
};

TEST_F(TextTest, PreferredWidthIsOneLineAndHeightWrapsAtTheGivenWidth) {
    Label& label = MakeLabel("El parque de los mitos y leyendas de la región");
    const float oneLine = label.PreferredWidth();
    const float lineHeight = label.PreferredHeight(oneLine + 10);
    EXPECT_GT(oneLine, 500);
    EXPECT_NEAR(lineHeight, 40 * 1.17f, 8);  // DejaVu Sans: ascent plus descent
    // Narrower than its words it wraps onto more lines, each as tall as one line.
    const float wrapped = label.PreferredHeight(oneLine / 2.5f);
    EXPECT_GE(wrapped, 3 * lineHeight - 1);
    EXPECT_LE(label.LayoutFor(oneLine / 2.5f, 40).Size().x, oneLine / 2.5f);
    // Without word wrapping it stays on one line whatever the width.
    label.SetWordWrap(false);
    EXPECT_EQ(label.PreferredHeight(100), lineHeight);
    // Bold is wider; a larger size is taller.
    label.SetFontStyle(FontStyle::Bold);
    EXPECT_GT(label.PreferredWidth(), oneLine);
    label.SetFontSize(80);
    EXPECT_GT(label.PreferredHeight(100), 1.9f * lineHeight);
}

TEST_F(TextTest, UpperCaseStyleShowsCapitals) {
    Label& title = MakeLabel("Términos y condiciones");
    const float lower = title.PreferredWidth();
    title.SetFontStyle(FontStyle::Bold | FontStyle::UpperCase);
    EXPECT_EQ(title.GetText(), "Términos y condiciones");
    EXPECT_EQ(title.Markup(40), "TÉRMINOS Y CONDICIONES");
    EXPECT_GT(title.PreferredWidth(), lower);
}

TEST_F(TextTest, RichTextKindsDifferInTheirDefault) {
    auto& basic = Child("basico", MakeCanvas("Lienzo", 0)).GetObject().AddComponent<Text>();
    basic.SetText("<b>x</b>");
    EXPECT_EQ(basic.Markup(36), "&lt;b&gt;x&lt;/b&gt;");
    basic.SetRichText(true);
    EXPECT_EQ(basic.Markup(36), "<b>x</b>");
    EXPECT_EQ(MakeLabel("<b>x</b>").Markup(36), "<b>x</b>");
}

TEST_F(TextTest, InvalidUtf8IsShownAsReplacementCharacters) {
    Label& label = MakeLabel(std::string("ok \xff\xfe fin"));
    EXPECT_EQ(label.Markup(40), "ok \xEF\xBF\xBD\xEF\xBF\xBD fin");
    EXPECT_GT(label.PreferredWidth(), 50);
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits) {
    Label& label = MakeLabel("Escuchar la historia completa del personaje");
    label.SetAutoSize(true);
    label.SetFontSizeMin(10);
    label.SetFontSizeMax(80);
    const Vector2 box{600, 130};
    const float size = label.ResolvedFontSize(box);
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    EXPECT_LE(label.LayoutFor(box.x, size).Size().y, box.y);
    EXPECT_GT(label.LayoutFor(box.x, size + 1).Size().y, box.y);
    // Room for everything: the maximum; room for nothing: the minimum.
    EXPECT_EQ(label.ResolvedFontSize({5000, 5000}), 80);
    EXPECT_EQ(label.ResolvedFontSize({10, 10}), 10);
    label.SetAutoSize(false);
    EXPECT_EQ(label.ResolvedFontSize(box), 40);
}

TEST_F(TextTest, FontsFromFilesAndDefaults) {
    EXPECT_EQ(Font::Default()->Family(), "DejaVu Sans");
    Label& label = MakeLabel("iiiiiiii");
    EXPECT_EQ(label.GetFont(), nullptr);
    EXPECT_EQ(label.EffectiveFont(), TextGraphic::DefaultFont());
    const float sans = label.PreferredWidth();

    auto mono = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->Family(), "DejaVu Sans Mono");
    label.SetFont(mono);
    EXPECT_GT(label.PreferredWidth(), 1.5f * sans);  // every letter as wide as an m

    // One default serves labels and basic texts alike. It may be set to none: texts then fall
    // back to DejaVu Sans.
    label.SetFont(nullptr);
    Text& text = label.GetObject().AddComponent<Text>();
    TextGraphic::SetDefaultFont(mono);
    EXPECT_EQ(label.EffectiveFont(), mono);
    EXPECT_EQ(text.EffectiveFont(), mono);
    TextGraphic::SetDefaultFont(nullptr);
    EXPECT_EQ(TextGraphic::DefaultFont(), nullptr);
    EXPECT_EQ(label.EffectiveFont(), Font::Default());
    EXPECT_EQ(text.EffectiveFont(), Font::Default());
    TextGraphic::SetDefaultFont(Font::Default());

    const std::string notAFont = std::string(TELVARION_TEST_OUTPUT_DIR) + "/no-es-fuente.ttf";
    std::ofstream(notAFont) << "texto";
    LogCapture log;
    EXPECT_EQ(Font::FromFile(notAFont), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-es-fuente.ttf"));
}

} // namespace
