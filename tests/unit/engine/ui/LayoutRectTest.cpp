// Layout rectangles: the rect from anchors, pivot, position and size; corners and conversions
// through scaled canvases; re-parenting.
#include <gmock/gmock.h>

#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Checks that a rectangle's place follows from its anchors, pivot, position and size, and that
// setting an edge, a size or a world position works back to the same values. The table cases are
// applied one by one to new children of a single parent whose lower-left corner is the world
// origin at scale 1, so world rects can be compared directly with numbers in the parent's space.
// The canvas tests pick a screen profile first, then compare in scaled pixels and so allow a small
// tolerance. The remaining tests move children between parents and reorder them.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the parent's space, whose rect is (0,0)-(1000,800)
};

// The parent is 1000 x 800 with its pivot at its lower-left corner, so its local space is the
// rect's own coordinates.
const RectCase kRectCases[] = {
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1000, 800}}},
    {"stretched inset 50", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {{50, 50}, {900, 700}}},
    {"centred 900 x 300", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300}, {{50, 250}, {900, 300}}},
    {"top bar pivot (0.5,1) height 150", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {{0, 650}, {1000, 150}}},
    {"top bar moved down 80", {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 150}, {{0, 570}, {1000, 150}}},
    {"bottom-centre bar 600 x 130, 150 up", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 150}, {600, 130},
     {{200, 150}, {600, 130}}},
    {"corner pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}, {{890, 20}, {100, 50}}},
    {"bottom row inset 50, 40 up", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 130}, {{50, 40}, {900, 130}}},
};

class LayoutRectTest : public UiFixture {
protected:
    // Both anchors and the pivot at zero put the parent's lower-left corner at the world origin,
    // so the size delta is its whole size.
    LayoutRectTest() {
        parent.SetAnchorMin({0, 0});
        parent.SetAnchorMax({0, 0});
        parent.SetPivot({0, 0});
        parent.SetSizeDelta({1000, 800});
    }
    // Initialised before the constructor body runs, which is what lets the body use it.
    LayoutRect& parent = Object::Create("padre").AddComponent<LayoutRect>();
};

TEST_F(LayoutRectTest, RectFollowsAnchorsPivotPositionAndSize) {
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        LayoutRect& rt = Child("hijo", parent);
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        // For the bar moved down 80, the pivot is on the top edge: 800 - 80 = 720 is the top and
        // 720 - 150 = 570 the bottom.
        EXPECT_EQ(rt.WorldRect(), c.expected);
        // The derived offsets are the rect's distances from the anchor corners.
        const Vector2 a0 = c.anchorMin * Vector2{1000, 800};
        const Vector2 a1 = c.anchorMax * Vector2{1000, 800};
        // For the 50 inset, the minimum offset is (50, 50) and the maximum is (950, 750) - (1000,
        // 800) = (-50, -50).
        EXPECT_EQ(rt.OffsetMin(), c.expected.min - a0);
        EXPECT_EQ(rt.OffsetMax(), c.expected.Max() - a1);
    }
}

TEST_F(LayoutRectTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    LayoutRect& rt = Child("vista", parent);
    Stretch(rt);
    rt.SetOffsetMin({50, 190});
    rt.SetOffsetMax({-50, -170});
    // The upper corner is measured from the parent's: 1000 - 50 = 950 and 800 - 170 = 630.
    EXPECT_EQ(rt.WorldRect(), Rect::FromMinMax({50, 190}, {950, 630}));
    // Moving the lower corner back must grow the rect from 900 x 440 to 950 x 630 without shifting
    // the upper corner.
    rt.SetOffsetMin({0, 0});
    EXPECT_EQ(rt.WorldRect(), Rect::FromMinMax({0, 0}, {950, 630}));
    EXPECT_EQ(rt.OffsetMax(), (Vector2{-50, -170}));
}

TEST_F(LayoutRectTest, SetSizeWithCurrentAnchorsWhateverTheySpan) {
    LayoutRect& rt = Child("caja", parent);
    rt.SetAnchorMin({0.25f, 0});
    rt.SetAnchorMax({0.75f, 1});
    // The anchors span 500 x 800 of the parent, so reaching 300 x 100 takes size deltas of -200
    // and -700, not the sizes themselves.
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, 100);
    EXPECT_EQ(rt.GetRect().size, (Vector2{300, 100}));
}

TEST_F(LayoutRectTest, CornersAndConversionsThroughAScaledCanvas) {
    Screen::Use(DeviceProfile::Notch1080x2400());
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    const float scale = canvas.GetObject().GetComponent<Canvas>()->ScaleFactor();
    ASSERT_NEAR(scale, std::sqrt(1.25f), 1e-5f);

    LayoutRect& box = Child("caja", canvas);
    box.SetSizeDelta({200, 100});
    box.SetAnchoredPosition({100, 0});
    const auto corners = box.GetWorldCorners();
    // The canvas centre is (540, 1200) in pixels. The box's 100 units to the right become about
    // 111.8 pixels at a scale of about 1.118.
    const Vector2 centre{540 + 100 * scale, 1200};
    const Vector2 half = Vector2{100, 50} * scale;
    // Corners run lower-left, upper-left, upper-right, lower-right; the test below relies on this
    // order for indices 1 and 2.
    const Vector2 expected[] = {centre - half, {centre.x - half.x, centre.y + half.y}, centre + half,
                                {centre.x + half.x, centre.y - half.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }
    // A vector is scaled but not moved, so the box's own position must not show up in the result.
    EXPECT_NEAR(box.TransformVector({18, 0}).x, 18 * scale, 1e-4f);
    const Vector2 back = box.WorldToLocal(box.LocalToWorld({-30, 20}));
    EXPECT_NEAR(back.x, -30, 1e-4f);
    EXPECT_NEAR(back.y, 20, 1e-4f);
    EXPECT_NEAR(box.LocalPosition().x, 100, 1e-4f);
}

// How the listen button goes beside a picture: top-left corner 18 units right of the
// picture's top-right corner, top edges aligned.
TEST_F(LayoutRectTest, WorldPositionPlacesAPivotBesideAnotherRect) {
    Screen::Use(DeviceProfile::Insets1080x2340());
    LayoutRect& canvas = MakeCanvas("Lienzo", 0);
    LayoutRect& panel = Child("panel", canvas);
    panel.SetSizeDelta({800, 1200});
    LayoutRect& picture = Child("imagen", panel);
    picture.SetSizeDelta({300, 300});
    picture.SetAnchoredPosition({-200, 100});
    LayoutRect& button = Child("boton", canvas);
    button.SetParent(panel, false);
    // With the pivot at the top-left corner, the world position set below places that corner.
    button.SetPivot({0, 1});
    button.SetSizeDelta({210, 140});

    const Vector2 topRight = picture.GetWorldCorners()[2];
    // The corner is already in world space, so the 18-unit gap has to be converted to world size
    // before it is added.
    button.SetWorldPosition(topRight + panel.TransformVector({18, 0}));

    const auto corners = button.GetWorldCorners();
    const float scale = canvas.GetObject().GetComponent<Canvas>()->ScaleFactor();
    EXPECT_NEAR(corners[1].x, topRight.x + 18 * scale, 1e-3f);
    EXPECT_NEAR(corners[1].y, topRight.y, 1e-3f);
    EXPECT_NEAR(corners[2].x - corners[1].x, 210 * scale, 1e-3f);
}

TEST_F(LayoutRectTest, ReparentingKeepsLocalValuesOrTheWorldRect) {
    LayoutRect& other = Child("otro", parent);
    other.SetSizeDelta({400, 400});
    other.SetLocalScale({2, 2});
    LayoutRect& rt = Child("hijo", parent);
    rt.SetSizeDelta({100, 60});
    rt.SetAnchoredPosition({-300, 0});
    const Rect before = rt.WorldRect();

    // The new parent has a scale of 2, so the local values have to change for the world rect to
    // stay where it was.
    rt.SetParent(other, true);
    const Rect kept = rt.WorldRect();
    EXPECT_NEAR(kept.min.x, before.min.x, 1e-3f);
    EXPECT_NEAR(kept.min.y, before.min.y, 1e-3f);
    EXPECT_NEAR(kept.size.x, before.size.x, 1e-3f);
    EXPECT_NEAR(kept.size.y, before.size.y, 1e-3f);


    // Starts from the same size and position as the first child, so only the flag given to
    // SetParent differs.
    LayoutRect& moved = Child("movido", parent);
    moved.SetSizeDelta({100, 60});
    moved.SetAnchoredPosition({-300, 0});
    moved.SetParent(other, false);
    EXPECT_EQ(moved.AnchoredPosition(), (Vector2{-300, 0}));
    EXPECT_EQ(moved.SizeDelta(), (Vector2{100, 60}));
    EXPECT_EQ(moved.LocalScale(), (Vector2{1, 1}));
    // The same values now mean the same thing under a parent twice as big.
    EXPECT_EQ(moved.WorldRect().size, (Vector2{200, 120}));
}

TEST_F(LayoutRectTest, SiblingOrderFirstAndLastChild) {
    LayoutRect& a = Child("a", parent);
    LayoutRect& b = Child("b", parent);
    LayoutRect& c = Child("c", parent);
    // The order goes from a, b, c to b, c, a, and then to c, b, a once c is made first, which
    // leaves b at index 1.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Child(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.Child(0), &c);
    EXPECT_EQ(b.SiblingIndex(), 1u);
    EXPECT_EQ(parent.ChildCount(), 3u);
}

} // namespace
