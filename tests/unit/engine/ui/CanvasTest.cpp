// Canvases and their scalers on the device screens.
#include <gmock/gmock.h>

#include <cmath>

#include "tests/support/UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"

using namespace engine;

namespace {

class CanvasTest : public UiFixture {};

struct ScaleCase {
    DeviceProfile profile;
    float expected;
};

// Reference 1080 x 1920, match 0.5: the geometric mean of the width and height ratios.
TEST_F(CanvasTest, ScaleWithScreenSizeOnTheDeviceProfiles) {
    // All three screens are 1080 wide, so the width ratio is 1 and only the height counts: 2400 /
    // 1920 is 1.25, and its square root is about 1.118.
    const ScaleCase cases[] = {
        {DeviceProfile::Plain1080x1920(), 1.0f},
        {DeviceProfile::Notch1080x2400(), std::sqrt(2400.0f / 1920.0f)},
        {DeviceProfile::Insets1080x2340(), std::sqrt(2340.0f / 1920.0f)},
    };
    LayoutRect& rt = MakeCanvas("Lienzo", 0);
    auto& canvas = *rt.GetObject().GetComponent<Canvas>();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.profile.name);
        Screen::Use(c.profile);
        // The new screen is read after a step, which lets the canvas take up the size of the
        // changed profile.
        Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f);
        // The canvas covers the screen; its rect is the screen divided by the scale.
        EXPECT_NEAR(rt.GetRect().size.x, 1080 / c.expected, 1e-3f);
        // On the 2400-high screen this is about 2147 canvas units, while the world rect below
        // still measures 2400.
        EXPECT_NEAR(rt.GetRect().size.y, static_cast<float>(c.profile.height) / c.expected, 1e-3f);
        const Rect world = rt.WorldRect();
        EXPECT_NEAR(world.min.x, 0, 1e-3f);
        EXPECT_NEAR(world.min.y, 0, 1e-3f);
        EXPECT_NEAR(world.Max().y, static_cast<float>(c.profile.height), 1e-2f);
    }
}

TEST_F(CanvasTest, MatchModesConstantSizeAndCopiedSettings) {
    ScreenScaler& scaler = *MakeCanvas("Lienzo", 0).GetObject().GetComponent<ScreenScaler>();
    // Against the 1080 x 1920 reference this gives a width ratio of 1 and a height ratio of 1.25,
    // so the match at 0 and at 1 picks out one or the other.
    const Vector2 phone{1080, 2400};
    scaler.SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(phone), 1);
    scaler.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(phone), 1.25f);
    scaler.SetScreenMatchMode(ScreenScaler::ScreenMatchMode::Expand);
    // The ratios are 0.5 and 1.25. Expand takes the smaller one, Shrink the larger.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 2400}), 0.5f);
    scaler.SetScreenMatchMode(ScreenScaler::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 2400}), 1.25f);

    // A panel that copies the screen's scaler scales exactly like it.
    Object& panel = Object::Create("Panel");
    panel.AddComponent<Canvas>();
    auto& copy = panel.AddComponent<ScreenScaler>();
    copy.CopyFrom(scaler);
    EXPECT_EQ(copy.UiScaleMode(), ScreenScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(copy.GetScreenMatchMode(), ScreenScaler::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(copy.ScaleFor({540, 2400}), 1.25f);

    // From here the copy goes its own way. With a constant scale of 2 the 1080 x 1920 screen
    // measures 540 x 960 canvas units, and both values are right without a step in between.
    copy.SetUiScaleMode(ScreenScaler::ScaleMode::ConstantPixelSize);
    copy.SetScaleFactor(2);
    EXPECT_FLOAT_EQ(panel.GetComponent<Canvas>()->ScaleFactor(), 2);
    EXPECT_EQ(panel.GetComponent<LayoutRect>()->GetRect().size, (Vector2{540, 960}));
}

TEST_F(CanvasTest, RootCanvasesDrawBySortingOrderThenCreation) {
    // Created first but drawn last, so the expected order can only come from the sorting order.
    // The two canvases at 0 then show that creation breaks the tie.
    Canvas& top = *MakeCanvas("Aviso", 1000).GetObject().GetComponent<Canvas>();
    Canvas& first = *MakeCanvas("Pantalla", 0).GetObject().GetComponent<Canvas>();
    Canvas& second = *MakeCanvas("OtraPantalla", 0).GetObject().GetComponent<Canvas>();
    // A canvas inside another draws as part of it.
    Child("Anidado", *first.GetObject().GetComponent<LayoutRect>()).GetObject().AddComponent<Canvas>();
    EXPECT_THAT(Canvas::RootCanvasesInDrawOrder(), ::testing::ElementsAre(&first, &second, &top));
    // An inactive canvas leaves the list at once, with no step needed.
    second.GetObject().SetActive(false);
    EXPECT_THAT(Canvas::RootCanvasesInDrawOrder(), ::testing::ElementsAre(&first, &top));
}

} // namespace
