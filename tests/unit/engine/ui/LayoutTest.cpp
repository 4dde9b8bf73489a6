// The layout pass: groups, elements and fitters, deferred and batched, texts measured by pango.
#include <gmock/gmock.h>

#include "tests/support/UiFixture.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Checks the sizes and places that the layout pass gives to nested groups, fitted boxes and
// measured texts. Most tests work on a notice box whose height comes from the inside out: the text
// and fixed-height parts set the inner column's height, that column and the header set the outer
// one's, and the fitter applies the total to the box. Setting a property only changes the inputs;
// rects are read after either a forced update of one tree or a frame step, which also covers the
// deferred path.
class LayoutTest : public UiFixture {
protected:
    // The notice box: a 900-wide centred box fitted to its content: a 130 header, then a
    // column with margins 60 and spacing 50 holding the message and a 130 button.
    struct NoticeBox {
        LayoutRect* box;
        LayoutRect* header;
        Label* message;
        LayoutRect* button;
    };

    // Children take the full inner width and their own preferred height. Height is not
    // force-expanded, so spare room is not shared out among them and a 130 part stays 130.
    static VerticalLayoutGroup& Column(Object& object, float margin, float spacing) {
        auto& group = object.AddComponent<VerticalLayoutGroup>();
        group.SetPadding(Padding::All(margin));
        group.SetSpacing(spacing);
        group.SetChildAlignment(Alignment::MiddleCenter);
        group.SetChildControlWidth(true);
        group.SetChildControlHeight(true);
        group.SetChildForceExpandWidth(true);
        group.SetChildForceExpandHeight(false);
        return group;
    }

    NoticeBox BuildNoticeBox(const std::string& text) {
        LayoutRect& canvas = MakeCanvas("Aviso", 1000);
        LayoutRect& box = Child("Caja", canvas);
        // Only the width counts here; the fitter replaces the zero height when the box is laid
        // out.
        box.SetSizeDelta({900, 0});
        box.GetObject().AddComponent<Image>();
        // No margin or spacing, so the header spans the full 900 and touches the box's top edge.
        Column(box.GetObject(), 0, 0);
        // Fitting only the vertical axis keeps the width at 900, so a long text has to wrap.
        box.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);
        LayoutRect& header = Child("Encabezado", box);
        header.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
        LayoutRect& content = Child("Contenido", box);
        Column(content.GetObject(), 60, 50);
        LayoutRect& message = Child("Mensaje", content);
        auto& label = message.GetObject().AddComponent<Label>();
        label.SetFontSize(44);
        label.SetAlignment(Alignment::MiddleCenter);
        label.SetText(text);
        LayoutRect& button = Child("BotonAceptar", content);
        button.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
        return {&box, &header, &label, &button};
    }
};

TEST_F(LayoutTest, FittedBoxIsAsTallAsItsPartsAndKeepsItsWidth) {
    NoticeBox notice = BuildNoticeBox("Correo o contraseña incorrectos.");
    LayoutSystem::ForceUpdate(*notice.box);

    const float messageHeight = notice.message->GetLayoutRect().GetRect().size.y;
    // The message is measured at the width it really gets: 900 less a 60 margin on each side is
    // 780.
    EXPECT_EQ(messageHeight, notice.message->PreferredHeight(780));
    // Rules out the equality above passing on two empty heights.
    EXPECT_GT(messageHeight, 40);
    // From the top: header, margin, message, spacing, button, margin. The fixed parts add up to
    // 430, the number used for the long text below.
    EXPECT_EQ(notice.box->GetRect().size, (Vector2{900, 130 + 60 + messageHeight + 50 + 130 + 60}));
    EXPECT_EQ(notice.message->GetLayoutRect().GetRect().size.x, 780);
    // Centred on the screen, header on top, button at the bottom inside the margin.
    const Rect box = notice.box->WorldRect();
    EXPECT_NEAR(box.Center().x, 540, 1e-3f);
    EXPECT_NEAR(box.Center().y, 960, 1e-3f);
    EXPECT_EQ(notice.header->WorldRect().Max().y, box.Max().y);
    EXPECT_EQ(notice.header->WorldRect().size, (Vector2{900, 130}));
    EXPECT_EQ(notice.button->WorldRect().min.y, box.min.y + 60);
    EXPECT_EQ(notice.button->WorldRect().size, (Vector2{780, 130}));

    // A long message wraps: the box grows taller, never wider, and stays centred.
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "No hay conexión con el servidor. Revisa tu internet. ";
    notice.message->SetText(longText);
    LayoutSystem::ForceUpdate(*notice.box);
    const float longHeight = notice.message->GetLayoutRect().GetRect().size.y;
    EXPECT_GT(longHeight, 4 * messageHeight);
    // Without a width argument this is the unwrapped width; being over 780 proves that the text
    // had to wrap.
    EXPECT_GT(notice.message->PreferredWidth(), 780);
    EXPECT_EQ(notice.box->GetRect().size, (Vector2{900, 430 + longHeight}));
    EXPECT_NEAR(notice.box->WorldRect().Center().y, 960, 1e-3f);
}

TEST_F(LayoutTest, ChangesAreLaidOutOnceInTheNextFrame) {
    NoticeBox notice = BuildNoticeBox("uno");
    // Lays out the newly built tree first, so that its work is not counted in the total read
    // below.
    Step();
    const float shortHeight = notice.box->GetRect().size.y;
    // The counter is a running total, so only its difference from this value means anything.
    const uint64_t before = LayoutSystem::TreesLaidOut();
    notice.message->SetText("dos");
    notice.message->SetText("tres líneas\nde texto\nen total");
    // Changes a second element of the same tree, which must still cost a single layout together
    // with the texts.
    notice.header->GetObject().GetComponent<LayoutElement>()->SetPreferredHeight(150);
    // Nothing moves until the frame's layout step, which lays the tree out once.
    EXPECT_EQ(notice.box->GetRect().size.y, shortHeight);
    Step();
    EXPECT_EQ(LayoutSystem::TreesLaidOut(), before + 1);
    // The header alone adds 150 - 130 = 20, so growing by more shows that the last text was
    // measured too.
    EXPECT_GT(notice.box->GetRect().size.y, shortHeight + 20);
    // A frame with no change lays out nothing.
    Step();
    EXPECT_EQ(LayoutSystem::TreesLaidOut(), before + 1);
}

TEST_F(LayoutTest, InactiveChildrenTakeNoRoom) {
    NoticeBox notice = BuildNoticeBox("uno");
    LayoutSystem::ForceUpdate(*notice.box);
    const float withHeader = notice.box->GetRect().size.y;
    notice.header->GetObject().SetActive(false);
    // A plain frame step rather than a forced update, so switching the object off must itself ask
    // for a new layout.
    Step();
    // The outer column has no spacing, so exactly the header's 130 goes away and no gap is left
    // over.
    EXPECT_EQ(notice.box->GetRect().size.y, withHeader - 130);
    notice.header->GetObject().SetActive(true);
    Step();
    EXPECT_EQ(notice.box->GetRect().size.y, withHeader);
}

// Two buttons sharing a 900-wide row with spacing 40, as the terms dialog's button row.
TEST_F(LayoutTest, HorizontalRowSharesItsWidthEquallyAndSnapsTheLastChildToTheEnd) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& row = Child("Botones", canvas);
    // Less the 40 gap, 901 leaves 861, which two whole-unit widths cannot share equally: one
    // button gets 430 and the other 431.
    row.SetSizeDelta({901, 130});
    // Size control and expansion are left at the group's defaults, which the checks below expect
    // to fill the row in both directions.
    auto& group = row.GetObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(40);
    LayoutRect& left = Child("Cerrar", row);
    left.GetObject().AddComponent<Image>();
    LayoutRect& right = Child("Acepto", row);
    right.GetObject().AddComponent<Image>();
    LayoutSystem::ForceUpdate(row);

    const Rect r = row.WorldRect();
    EXPECT_EQ(left.WorldRect().min.x, r.min.x);
    EXPECT_EQ(left.WorldRect().size.y, 130);
    // Exact on purpose: rounding the widths must not leave a sliver at the row's end.
    EXPECT_EQ(right.WorldRect().Max().x, r.Max().x);
    EXPECT_NEAR(right.WorldRect().min.x - left.WorldRect().Max().x, 40, 1e-3f);
    // Either button may be the wider one, hence the absolute difference.
    EXPECT_NEAR(std::abs(left.WorldRect().size.x - right.WorldRect().size.x), 1, 1e-3f);
}

TEST_F(LayoutTest, GroupWithoutSizeControlPlacesChildrenByAlignment) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& column = Child("columna", canvas);
    column.SetSizeDelta({500, 500});
    auto& group = column.GetObject().AddComponent<VerticalLayoutGroup>();
    // With size control off, the children keep the sizes set on them, and the group only positions
    // them.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(Alignment::BottomRight);
    // The checks below use the second value as the right margin and the fourth as the bottom one.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    LayoutRect& a = Child("a", column);
    a.SetSizeDelta({100, 50});
    LayoutRect& b = Child("b", column);
    b.SetSizeDelta({200, 60});
    LayoutSystem::ForceUpdate(column);

    const Rect c = column.WorldRect();
    EXPECT_EQ(a.WorldRect().size, (Vector2{100, 50}));
    EXPECT_EQ(b.WorldRect().Max().x, c.Max().x - 20);
    EXPECT_EQ(a.WorldRect().Max().x, c.Max().x - 20);
    // The block sits on the bottom margin with the last child lowest: measured from the column's
    // lower edge, b covers 40 to 100 and a starts at 105.
    EXPECT_EQ(b.WorldRect().min.y, c.min.y + 40);
    EXPECT_EQ(a.WorldRect().min.y, b.WorldRect().Max().y + 5);
}

TEST_F(LayoutTest, TextFitterTakesTheWordsWidthAndLayoutElementOverrides) {
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& title = Child("Titulo", canvas);
    auto& label = title.GetObject().AddComponent<Label>();
    label.SetFontSize(40);
    // Keeps the text on one line, so its preferred width is that of the whole word.
    label.SetWordWrap(false);
    label.SetText("Personajes");
    auto& fitter = title.GetObject().AddComponent<SizeFitter>();
    fitter.SetHorizontalFit(SizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(SizeFitter::FitMode::PreferredSize);
    LayoutSystem::ForceUpdate(title);
    EXPECT_EQ(title.GetRect().size.x, label.PreferredWidth());
    // Loose bounds, as the exact width depends on the font; they only show that a real text was
    // measured.
    EXPECT_GT(title.GetRect().size.x, 150);
    EXPECT_LT(title.GetRect().size.x, 300);

    auto& element = title.GetObject().AddComponent<LayoutElement>();
    // Well above the label's own width, which was just shown to be under 300, so the result can
    // only come from this element.
    element.SetMinWidth(500);
    LayoutSystem::ForceUpdate(title);
    EXPECT_EQ(title.GetRect().size.x, 500);  // preferred is never below min
}

} // namespace
