// The picture cache's two layers: memory bounded by bytes of pixels, disk bounded by bytes of
// files and read back by a later cache on the same folder, files that are not whole dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SamplePictures.h"
#include "engine/cache/PictureCache.h"
#include "engine/core/LogCapture.h"
#include "engine/settings/MemorySettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Takes side * side * 4 bytes of RGBA pixels in memory: 400 for a side of 10, which the limits
// below are built on.
std::shared_ptr<const Texture> Picture(int side) { return std::make_shared<Texture>(nettest::Gradient(side, side)); }

// Gives each test a folder named after it, so tests cannot see each other's files. The folder is
// cleared before as well as after, in case an earlier run ended without its destructor.
class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() {
        folder = fs::path(TELVARION_TEST_OUTPUT_DIR) / ("picture-cache-" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    ~PictureCacheTest() override { fs::remove_all(folder); }

    size_t Files() const {
        size_t n = 0;
        // Counts only the cache's own `.pic` files, adding 1 for each match. The folder must
        // exist, or the iterator throws.
        for (const auto& f : fs::directory_iterator(folder)) n += f.path().extension() == ".pic";
        return n;
    }

    fs::path folder;
};

TEST_F(PictureCacheTest, MemoryKeepsTheMostRecentlyUsedWithinItsBytes) {
    // Room for exactly three pictures of 400 bytes, with no folder and so no disk layer.
    PictureCache cache(PictureCache::Limits{3 * 10 * 10 * 4, 0});
    for (const char* name : {"a", "b", "c"}) cache.Store(name, Picture(10), "");
    EXPECT_NE(cache.Find("a"), nullptr);  // now the most recent
    // A fourth picture would make 1600 bytes, so one has to go. The Find above moved "a" ahead,
    // leaving "b" as the oldest.
    cache.Store("d", Picture(10), "");
    EXPECT_EQ(cache.MemoryBytes(), 1200u);
    EXPECT_EQ(cache.Find("b"), nullptr) << "the least recently used went first";
    for (const char* name : {"a", "c", "d"}) EXPECT_NE(cache.Find(name), nullptr) << name;
    // 20 * 20 * 4 is 1600 bytes, over the whole limit of 1200.
    cache.Store("grande", Picture(20), "");
    EXPECT_EQ(cache.Find("grande"), nullptr) << "a picture larger than the whole limit is not kept";
    EXPECT_FALSE(cache.HasDisk());
}

TEST_F(PictureCacheTest, DiskKeepsPicturesForALaterCacheOnTheSameFolderWithinItsBytes) {
    const Texture original = nettest::Gradient(8, 6);
    const std::string png = nettest::EncodePng(original);
    {
        // Each file is the picture and a header with its name of about 20 bytes: room for three.
        PictureCache cache(PictureCache::Limits{1 << 20, 3 * (png.size() + 24)}, folder);
        for (const char* name : {"uno.png", "dos.png", "tres.png", "cuatro.png"})
            cache.Store(name, std::make_shared<Texture>(original), png);
        EXPECT_EQ(Files(), 3u) << "the oldest file went to stay within the bytes";
        EXPECT_LE(cache.DiskBytes(), 3 * (png.size() + 24));
    }
    // Opened with far larger limits, so anything absent was dropped by the first cache and not by
    // this one.
    PictureCache later(PictureCache::Limits{1 << 20, 1 << 20}, folder);
    EXPECT_EQ(later.Find("uno.png"), nullptr);
    const auto read = later.Find("cuatro.png");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width, 8);
    // PNG is lossless, so the pixels read back can be compared exactly.
    EXPECT_EQ(read->rgba, original.rgba);
    // 8 * 6 * 4 = 192 bytes: the miss on "uno.png" added nothing and the hit was kept.
    EXPECT_EQ(later.MemoryBytes(), original.rgba.size()) << "a picture read from disk is kept in memory";
}

TEST_F(PictureCacheTest, AFileCutShortOrBrokenReadsAsAbsentAndIsRemovedWhileOtherFilesStay) {
    const std::string png = nettest::EncodePng(nettest::Gradient(8, 8));
    {
        PictureCache cache(PictureCache::Limits{1 << 20, 1 << 20}, folder);
        cache.Store("cortada.png", Picture(8), png);
        cache.Store("rota.png", Picture(8), png);
    }
    // A file that is not the cache's own, which must survive the cleaning.
    std::ofstream(folder / "notas.txt") << "no es una imagen";
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(folder))
        if (f.path().extension() == ".pic") files.push_back(f.path());
    ASSERT_EQ(files.size(), 2u);
    // Directory order is not fixed, so files[0] may be either picture. The checks below hold in
    // both cases, because one file is cut and the other is broken.
    fs::resize_file(files[0], fs::file_size(files[0]) - 10);  // a write cut short
    {
        PictureCache cache(PictureCache::Limits{1 << 20, 1 << 20}, folder);
        // The short file is already gone once the cache has opened the folder, before any Find.
        EXPECT_EQ(Files(), 1u);
        // The whole file whose picture no longer decodes: a header that says so, broken bytes.
        std::fstream whole(files[1], std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites bytes inside the picture without changing the file's length, so the damage
        // shows only on decoding. The stream is opened for reading too because writing alone would
        // truncate the file. It closes at the end of the block, before the next cache reads.
        whole.seekp(48);
        whole << std::string(20, 'x');
    }
    LogCapture log;
    PictureCache cache(PictureCache::Limits{1 << 20, 1 << 20}, folder);
    EXPECT_EQ(cache.Find("cortada.png"), nullptr);
    EXPECT_EQ(cache.Find("rota.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Imagen guardada ilegible"));
    // One file went when the folder was opened, the other when Find could not decode it.
    EXPECT_EQ(Files(), 0u);
    EXPECT_TRUE(fs::exists(folder / "notas.txt"));
}

TEST_F(PictureCacheTest, StoredSettingsOverrideTheLimitsInMebibytes) {
    MemorySettings settings;
    // With nothing stored, the default applies.
    EXPECT_EQ(PictureCache::LimitsFrom(settings).memoryBytes, PictureCache::DefaultMemoryBytes);
    settings.SetInt(PictureCache::MemoryMegabytesKey, 8);
    settings.SetInt(PictureCache::DiskMegabytesKey, -3);
    const auto limits = PictureCache::LimitsFrom(settings);
    // A mebibyte is 1 << 20 bytes, so 8 becomes 8388608.
    EXPECT_EQ(limits.memoryBytes, 8u << 20);
    EXPECT_EQ(limits.diskBytes, PictureCache::DefaultDiskBytes) << "a value below 1 keeps the default";
}

} // namespace
