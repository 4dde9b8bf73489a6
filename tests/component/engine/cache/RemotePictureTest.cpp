// A picture from the web on an image: fetched once and then shown from the engine's cache, and
// a download cancelled when the image is hidden or asked for another picture first, so a late
// picture never lands on an image that has moved on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SamplePictures.h"
#include "engine/cache/PictureCache.h"
#include "engine/cache/RemotePicture.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class RemotePictureTest : public ::testing::Test {
protected:
    RemotePictureTest() : engine(std::make_unique<ManualClock>()), polling(WebPolling::Attach(engine)) {}

    // The images share one starting texture, so comparing sprite pointers tells whether a download
    // has replaced it.
    Image& NewImage(const std::string& name) {
        Object& object = Object::Create(name);
        auto& image = object.AddComponent<Image>();
        image.SetSprite(original);
        return image;
    }
    // The side length identifies the picture in the checks: 2 is the original, 4 or 6 a downloaded
    // one. A delay in frames keeps a request under way long enough to be cancelled.
    void Answer(const std::string& url, int side, int frames = 0) {
        transport->Answer(200, nettest::EncodePng(nettest::Gradient(side, side))).ForUrl(url).AfterFrames(frames);
    }
    // The manual clock is never advanced here, so only the number of frames moves a download on.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Returns the component the image already has, so a second Show reaches the one whose download
    // is still under way.
    static RemotePicture& On(Image& image) { return image.GetObject().GetOrAddComponent<RemotePicture>(); }

    // Members are built in this order and destroyed in reverse: polling attaches to a finished
    // engine and is released before the engine goes.
    Engine engine;
    ScopedTransport<ScriptedTransport> transport;
    FrameHook polling;
    std::shared_ptr<const Texture> original = std::make_shared<Texture>(nettest::Gradient(2, 2));
};

TEST_F(RemotePictureTest, APictureIsFetchedOnceThenShownFromTheCacheAtOnce) {
    Image& first = NewImage("Primera");
    Answer("/a.png", 4);
    On(first).Show("http://127.0.0.1/a.png", RemotePicture::WhileLoading::Original);
    Step(3);
    ASSERT_NE(first.Sprite(), original);
    EXPECT_EQ(first.Sprite()->width, 4);
    EXPECT_TRUE(first.PreserveAspect());
    Image& second = NewImage("Segunda");
    On(second).Show("http://127.0.0.1/a.png", RemotePicture::WhileLoading::Original);
    EXPECT_EQ(second.Sprite(), first.Sprite()) << "shown before any frame, from the cache";
    EXPECT_EQ(transport->Requests().size(), 1u);
    // One copy serves both images: 4 x 4 pixels of 4 bytes, 64 in all.
    EXPECT_EQ(engine.Part<PictureCache>().MemoryBytes(), 4u * 4 * 4);
}

TEST_F(RemotePictureTest, HidingTheImageOrAskingForAnotherPictureCancelsTheDownloadUnderWay) {
    Image& image = NewImage("Fila");
    Answer("/lenta.png", 4, 5);
    On(image).Show("http://127.0.0.1/lenta.png", RemotePicture::WhileLoading::Original);
    // One frame of the five the answer needs, so the download is still under way when the row is
    // hidden.
    Step();
    image.GetObject().SetActive(false);  // the row left the view
    // No frame has run since SetActive, so the cancellation happens inside that call.
    EXPECT_EQ(transport->CancelledCount(), 1u);
    image.GetObject().SetActive(true);
    // Longer than the five frames of delay: an answer that had survived would have landed by now,
    // with the image active again to receive it.
    Step(8);
    EXPECT_EQ(image.Sprite(), original) << "the cancelled picture never lands";

    Answer("/vieja.png", 4, 5);
    Answer("/nueva.png", 6);
    On(image).Show("http://127.0.0.1/vieja.png", RemotePicture::WhileLoading::Original);
    Step();
    On(image).Show("http://127.0.0.1/nueva.png", RemotePicture::WhileLoading::Original);  // rebound
    // The count adds up over the test: one from hiding the row, one from this second Show.
    EXPECT_EQ(transport->CancelledCount(), 2u);
    Step(8);
    ASSERT_NE(image.Sprite(), nullptr);
    // Width 6 rules out both the older request, 4 wide, and the original, 2 wide.
    EXPECT_EQ(image.Sprite()->width, 6);
}

TEST_F(RemotePictureTest, WhileLoadingAnImageShowsItsOwnPictureOrWhatItShowedAndAFailureKeepsIt) {
    Image& row = NewImage("Fila");
    Image& panel = NewImage("Panel");
    Answer("/a.png", 4);
    On(panel).Show("http://127.0.0.1/a.png", RemotePicture::WhileLoading::Current);
    On(row).Show("http://127.0.0.1/a.png", RemotePicture::WhileLoading::Original);
    Step(3);
    // Kept to compare by pointer after the failed download.
    const auto shown = panel.Sprite();
    transport->Fail("sin red").ForUrl("/b.png").Always();
    int failures = 0;
    On(panel).Show("http://127.0.0.1/b.png", RemotePicture::WhileLoading::Current, [&] { ++failures; });
    On(row).Show("http://127.0.0.1/b.png", RemotePicture::WhileLoading::Original, [&] { ++failures; });
    // Read before any frame runs: Show itself decides what is seen while waiting.
    EXPECT_EQ(panel.Sprite(), shown);
    EXPECT_EQ(row.Sprite(), original) << "a reused row shows its template's picture, not its last item's";
    Step(3);
    // One call for each image, both asking for the address that fails.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(panel.Sprite(), shown);
    EXPECT_EQ(row.Sprite(), original);
}

} // namespace
