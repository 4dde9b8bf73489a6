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
    static inline int alive = 0;
    Held() { ++alive; }
    Held(const Held&) = delete;
    ~Held() { --alive; }
};

using TaskTest = CoreFixture;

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
    EXPECT_EQ(Held::alive, 3);
    Ref<Object> handle = owner;
    Object::Destroy(owner);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Held::alive, 0);
    EXPECT_EQ(engine.Tasks().PendingCount(), 0u);
    Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(never.empty());
}

Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("fallo de prueba");
}

TEST_F(TaskTest, FailingTopLevelTaskIsLogged) {
    LogCapture log;
    Object::Create("host").AddComponent<Host>().StartTask(Throws());
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fallo de prueba"));
}

// A component whose member coroutines write into it when they resume, as a screen's requests do.
class Worker : public Component {
public:
    Task Work() {
        co_await WaitSeconds(1);
        value = 42;
    }
    Task Poll() {
        co_await WaitUntil([this] { return ++polls > 3; });
        value = 7;
    }
    // Relays another worker's work: its own coroutine is in the middle of the chain.
    Task Relay(Worker& other) {
        co_await other.Work();
        value = 1;
    }
    int value = 0;
    int polls = 0;
};

Task AwaitWork(Task work, std::vector<std::string>& out) {
    co_await std::move(work);
    out.push_back("after");
}

// A persistent object's task awaits a worker's coroutine; the worker goes with its scene. Nothing
// on the chain resumes after that (no write into the freed worker, no poll of its predicate), and
// the waiting task ends; the same when the component in the middle of a chain is the one gone.
TEST_F(TaskTest, AChainWhoseOwnerIsGoneNeverResumes) {
    enum class Kind { Timed, Polled, Middle };
    for (Kind kind : {Kind::Timed, Kind::Polled, Kind::Middle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<std::string> out;
        Host& host = Object::Create("persistente").AddComponent<Host>();
        Worker& last = Object::Create("ultimo").AddComponent<Worker>();
        Object& doomed = Object::Create("escena");
        Worker& worker = doomed.AddComponent<Worker>();
        Task work = kind == Kind::Timed ? worker.Work() : kind == Kind::Polled ? worker.Poll() : worker.Relay(last);
        host.StartTask(AwaitWork(std::move(work), out));
        Step();
        Object::Destroy(doomed);
        Step();
        Step(2);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(last.value, 0);
        EXPECT_EQ(host.RunningTaskCount(), 0u);
        EXPECT_EQ(engine.Tasks().PendingCount(), 0u);
        Object::Destroy(host.GetObject());
        Object::Destroy(last.GetObject());
        Step();
    }
    // A whole chain still runs to its end.
    std::vector<std::string> out;
    Host& host = Object::Create("persistente").AddComponent<Host>();
    Worker& worker = Object::Create("trabajador").AddComponent<Worker>();
    host.StartTask(AwaitWork(worker.Work(), out));
    Step(2);
    EXPECT_EQ(worker.value, 42);
    EXPECT_EQ(out, (std::vector<std::string>{"after"}));
}

// Tasks are not paused by deactivation: they run on while their object is inactive or their
// component disabled, and end only when the component is destroyed.
TEST_F(TaskTest, TasksRunWhileInactiveOrDisabledAndEndWithTheComponent) {
    std::vector<std::string> out;
    Object& object = Object::Create("objeto");
    Host& host = object.AddComponent<Host>();
    host.StartTask(WaitThenNote(0.5, out, "inactive"));
    host.StartTask(WaitThenNote(1.5, out, "disabled"));
    host.StartTask(WaitThenNote(2.5, out, "never"));
    object.SetActive(false);
    Step(1);
    object.SetActive(true);
    host.SetEnabled(false);
    Step(1);
    EXPECT_EQ(out, (std::vector<std::string>{"inactive", "disabled"}));
    Object::Destroy(object);
    Step(1);
    Step(1);
    EXPECT_EQ(out, (std::vector<std::string>{"inactive", "disabled"}));
}

// A task kept past its engine lets go of its wait without touching the freed scheduler.
TEST(TaskLifetimeTest, ATaskThatOutlivesItsEngineIsDestroyedSafely) {
    std::vector<std::string> out;
    Task timed;
    Task polled;
    {
        Engine engine(std::make_unique<ManualClock>());
        timed = WaitThenNote(1, out, "never");
        timed.Start();
        bool resumed = false;
        polled = HoldForever(resumed);
        polled.Start();
    }
    timed = Task();
    polled = Task();
    EXPECT_EQ(Held::alive, 0);
    EXPECT_TRUE(out.empty());
}

} // namespace
