// The box arithmetic on its own: how a row shares its room, rounds and snaps.
#include <gmock/gmock.h>

#include <vector>

#include "engine/ui/BoxLayout.h"

using namespace engine;
using ::testing::ElementsAreArray;

namespace {

// Each item gives its minimum, preferred and flexible size in that order; each expected span is a
// position and a size.
struct MainCase {
    const char* name;
    std::vector<LayoutSizes> items;
    float available, spacing, alignment;
    std::vector<BoxSpan> expected;
};

// Between minimum 50 and preferred 250, a room of 200 is 0.75 of the way, so the items get 75 and
// 50 + 75 = 125. Edges are rounded, not sizes: thirds of 100 end at 33, 67 and 100, which gives
// 33, 34 and 33. In the odd room each half is 430.5, so the first ends at 431, the second starts
// at 471 and still ends at 901.
const MainCase kMainCases[] = {
    {"preferred sizes, room left, start", {{0, 100, 0}, {0, 50, 0}}, 300, 10, 0, {{0, 100}, {110, 50}}},
    {"preferred sizes centred", {{0, 100, 0}, {0, 50, 0}}, 300, 10, 0.5f, {{70, 100}, {180, 50}}},
    {"preferred sizes at the end", {{0, 100, 0}, {0, 50, 0}}, 300, 10, 1, {{140, 100}, {250, 50}}},
    {"below the minimum they overflow", {{80, 100, 1}, {80, 100, 1}}, 100, 0, 0.5f, {{0, 80}, {80, 80}}},
    {"between min and preferred, in proportion to what each lacks",
     {{0, 100, 0}, {50, 150, 0}}, 200, 0, 0, {{0, 75}, {75, 125}}},
    {"flexible share what the others leave", {{0, 100, 0}, {0, 0, 1}, {0, 0, 3}}, 500, 0, 0,
     {{0, 100}, {100, 100}, {200, 300}}},
    {"a flexible child short of its preferred keeps it and leaves the pass",
     {{0, 300, 1}, {0, 0, 1}}, 400, 0, 0, {{0, 300}, {300, 100}}},
    {"thirds carry the fraction and end exactly at the end", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 100, 0, 0,
     {{0, 33}, {33, 34}, {67, 33}}},
    {"two halves of an odd room with spacing", {{0, 0, 1}, {0, 0, 1}}, 901, 40, 0, {{0, 431}, {471, 430}}},
    {"a fractional room still ends on its end", {{0, 0, 1}, {0, 0, 1}}, 99.5f, 0, 0, {{0, 50}, {50, 49.5f}}},
};

TEST(BoxLayoutTest, MainAxisSharesTheRoom) {
    for (const MainCase& c : kMainCases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(BoxLayout::Main(c.items, c.available, c.spacing, c.alignment), ElementsAreArray(c.expected));
    }
}

TEST(BoxLayoutTest, CrossAxisStretchesFlexibleChildrenAndCapsOthers) {
    // A flexible child fills the room and alignment has nothing left to move.
    EXPECT_EQ(BoxLayout::Cross({0, 100, 1}, 300, 0.5f), (BoxSpan{0, 300}));
    // The minimum wins over the room, so the child overflows from 0.
    EXPECT_EQ(BoxLayout::Cross({400, 400, 1}, 300, 0), (BoxSpan{0, 400}));
    // 200 are left over, and half of them go before the child.
    EXPECT_EQ(BoxLayout::Cross({0, 100, 0}, 300, 0.5f), (BoxSpan{100, 100}));
    EXPECT_EQ(BoxLayout::Cross({0, 500, 0}, 300, 1), (BoxSpan{0, 300}));
    // The preferred 60 is cut down to the room of 10, but never below the minimum of 50.
    EXPECT_EQ(BoxLayout::Cross({50, 60, 0}, 10, 0), (BoxSpan{0, 50}));
}

TEST(BoxLayoutTest, NoChildrenNoSpans) { EXPECT_TRUE(BoxLayout::Main({}, 100, 10, 0).empty()); }

} // namespace
