// What worker threads may touch: the engine's post queue and the log.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/LogCapture.h"

using namespace engine;

namespace {

constexpr int kThreads = 8;
constexpr int kEach = 500;

using ThreadsTest = CoreFixture;

// Every action posted from many threads runs once, on the main thread, in its thread's order,
// at the frame's posted step; one posted while the queue drains waits for the next frame.
TEST_F(ThreadsTest, ActionsPostedFromManyThreadsRunOnTheMainThreadInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain = 0;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t, posts = engine.Posts()] {
                for (int i = 0; i < kEach; ++i)
                    posts->Post([&, t, i] {
                        if (std::this_thread::get_id() != main) ++offMain;
                        seen[static_cast<size_t>(t)].push_back(i);
                    });
            });
        // Frames run while the workers post.
        for (int f = 0; f < 20; ++f) Step();
    }
    Step();
    EXPECT_EQ(offMain, 0);
    for (const auto& one : seen) {
        ASSERT_EQ(one.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(one[static_cast<size_t>(i)], i);
    }

    int later = 0;
    engine.Post([&] { engine.Post([&] { ++later; }); });
    Step();
    EXPECT_EQ(later, 0);
    Step();
    EXPECT_EQ(later, 1);
}

// A worker that outlives the engine posts into a closed queue: dropped, nothing touched.
TEST(PostQueueTest, PostingAfterTheEngineHasGoneIsDropped) {
    std::shared_ptr<PostQueue> kept;
    auto token = std::make_shared<int>(0);
    {
        Engine engine(std::make_unique<ManualClock>());
        kept = engine.Posts();
        ASSERT_TRUE(kept->Post([token] {}));
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(kept->Post([token] {}));
    EXPECT_EQ(kept->Waiting(), 0u);
}

// Lines logged from many threads at once all arrive whole.
TEST(LogThreadsTest, LinesFromManyThreadsArriveWhole) {
    LogCapture log;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([t] {
                for (int i = 0; i < kEach; ++i)
                    Log::Info("hilo " + std::to_string(t) + " linea " + std::to_string(i) + std::string(40, '.'));
            });
    }
    ASSERT_EQ(log.Entries().size(), static_cast<size_t>(kThreads * kEach));
    for (const auto& entry : log.Entries()) {
        ASSERT_EQ(entry.message.rfind("hilo ", 0), 0u) << entry.message;
        ASSERT_EQ(entry.message.substr(entry.message.size() - 40), std::string(40, '.'));
    }
}

} // namespace
