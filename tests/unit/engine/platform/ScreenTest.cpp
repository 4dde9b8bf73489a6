// Device profiles: screen sizes and the safe areas the headers keep clear of.
#include <gmock/gmock.h>

#include "engine/platform/Screen.h"

using namespace engine;

namespace {

struct ProfileCase {
    DeviceProfile profile;
    int width, height;
    // Heights measured from opposite edges of the screen. For 1080x2340 the safe area starts at y
    // 60 and is 2190 high, so the top band is 2340 - (60 + 2190) = 90.
    float topBand, bottomInset;
};

TEST(ScreenTest, ProfilesHaveTheirSizesAndSafeAreasMeasuredFromTheBottom) {
    const ProfileCase cases[] = {
        {DeviceProfile::Plain1080x1920(), 1080, 1920, 0, 0},
        {DeviceProfile::Notch1080x2400(), 1080, 2400, 80, 0},
        {DeviceProfile::Insets1080x2340(), 1080, 2340, 90, 60},
        {DeviceProfile::Notch720x1600(), 720, 1600, 60, 0},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.profile.name);
        // Has to come before Current is read, because Current answers with the profile last put in
        // use.
        Screen::Use(c.profile);
        const Screen& screen = Screen::Current();
        EXPECT_EQ(screen.Width(), c.width);
        EXPECT_EQ(screen.Height(), c.height);
        const ScreenRect& safe = screen.SafeArea();
        // What a header moves down by: the band above the safe area.
        EXPECT_EQ(static_cast<float>(screen.Height()) - (safe.y + safe.height), c.topBand);
        EXPECT_EQ(safe.y, c.bottomInset);
        EXPECT_EQ(safe.x, 0);
        EXPECT_EQ(safe.width, static_cast<float>(c.width));
    }
}

TEST(ScreenTest, EveryProfileIsFoundByItsNameAndAnUnknownNameByNone) {
    const auto all = DeviceProfile::All();
    // A profile added to All fails here until the count is raised. The sizes table above is
    // written by hand and does not pick up a new profile by itself.
    ASSERT_EQ(all.size(), 4u);
    for (const DeviceProfile& profile : all) {
        const auto found = DeviceProfile::Named(profile.name);
        ASSERT_TRUE(found) << profile.name;
        EXPECT_EQ(found->width, profile.width);
        EXPECT_EQ(found->safeArea, profile.safeArea);
    }
    // One pixel away from a 720x1600 size, so a near miss must find nothing instead of the closest
    // profile.
    EXPECT_FALSE(DeviceProfile::Named("notch-720x1601"));
    EXPECT_FALSE(DeviceProfile::Named(""));
}

TEST(ScreenTest, UsingAProfileIsNoticedByItsVersion) {
    // Copied as a number before Use. The test asks only that the version grows, not by how much.
    const uint64_t before = Screen::Current().Version();
    Screen::Use(DeviceProfile::WithInsets("tableta", 1600, 2560, 50, 0));
    EXPECT_GT(Screen::Current().Version(), before);
    EXPECT_EQ(Screen::Current().Profile().name, "tableta");
}

} // namespace
