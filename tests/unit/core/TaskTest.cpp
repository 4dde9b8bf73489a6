/*
 * Checks coroutine tasks started on a component: when they resume, in what order, and what becomes
 * of them when their owner dies or they throw. StartTask runs a task up to its first wait, and
 * Step then advances the clock and the engine by a frame, which resumes those that are due. Held
 * objects inside the coroutines show whether a task's frame still exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/LogCapture.h"

using namespace engine;

namespace {

class Host : public Component {};

// Counts how many of its kind are alive, to pin what a task's frame holds.
struct Held {
    // Static, so the count carries over between tests: a leaked task frame in one would upset the
    // numbers in the next.
    static inline int alive = 0;
    Held() { ++alive; }
    Held(const Held&) = delete;
    ~Held() { --alive; }
};

using TaskTest = CoreFixture;

// The tag is taken by value and so lives in the coroutine frame. The vector is a reference and
// must outlive the task.
Task WaitThenNote(double seconds, std::vector<std::string>& out, std::string tag) {
    Held held;
    co_await WaitSeconds(seconds);
    out.push_back(tag);
}

TEST_F(TaskTest, WaitsResumeInTimeOrderOnLaterFrames) {
    std::vector<std::string> order;
    Host& host = Object::Create("host").AddComponent<Host>();
    host.StartTask(WaitThenNote(0.3, order, "c"));
    host.StartTask(WaitThenNote(0.1, order, "a"));
    host.StartTask(WaitThenNote(0.2, order, "b"));
    host.StartTask(WaitThenNote(0.1, order, "a2"));
    host.StartTask(WaitThenNote(0, order, "zero"));
    // A wait of zero or NaN still suspends, and both are due on the next frame even if no time
    // passes.
    host.StartTask(WaitThenNote(std::nan(""), order, "nan"));
    EXPECT_TRUE(order.empty());
    Step(0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "nan"}));
    Step(0.5);  // all due in one frame: still resumed in time order, ties in start order
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "nan", "a", "a2", "b", "c"}));
    EXPECT_EQ(Held::alive, 0);
}

Task Child(std::vector<std::string>& out) {
    out.push_back("child begins");
    co_await WaitSeconds(1);
    out.push_back("child ends");
}

Task Parent(std::vector<std::string>& out) {
    out.push_back("parent begins");
    co_await Child(out);
    out.push_back("parent resumes");
}

TEST_F(TaskTest, NestedTaskResumesParentOnlyWhenFinished) {
    std::vector<std::string> order;
    Host& host = Object::Create("host").AddComponent<Host>();
    host.StartTask(Parent(order));
    Step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"parent begins", "child begins"}));
    // 0.5 + 0.6 passes the child's one second. Child and parent both finish within this frame.
    Step(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
    EXPECT_EQ(host.RunningTaskCount(), 0u);
}

Task HoldForever(bool& resumed) {
    Held held;
    co_await WaitUntil([] { return false; });
    resumed = true;
}

Task NestedHold(bool& resumed) {
    Held outer;
    co_await HoldForever(resumed);
    resumed = true;
}

TEST_F(TaskTest, DestroyingTheOwnerEndsItsTasksAndReleasesWhatTheyHeld) {
    bool resumed = false;
    std::vector<std::string> never;
    Object& owner = Object::Create("owner");
    owner.AddComponent<Host>().StartTask(NestedHold(resumed));
    owner.AddComponent<Host>().StartTask(WaitThenNote(1, never, "never"));
    // Three frames are suspended, each with one Held: NestedHold, the HoldForever it awaits, and
    // WaitThenNote.
    EXPECT_EQ(Held::alive, 3);
    Ref<Object> handle = owner;
    Object::Destroy(owner);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Held::alive, 0);
    EXPECT_EQ(engine.Tasks().PendingCount(), 0u);
    // Goes past the one-second wait, so a task that had survived its owner would add its note now.
    Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(never.empty());
}

Task Throws() {
    // Waiting first makes the exception rise inside a later frame and not inside StartTask.
    co_await NextFrame();
    throw std::runtime_error("fallo de prueba");
}

TEST_F(TaskTest, FailingTopLevelTaskIsLogged) {
    LogCapture log;
    Object::Create("host").AddComponent<Host>().StartTask(Throws());
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fallo de prueba"));
}

} // namespace
