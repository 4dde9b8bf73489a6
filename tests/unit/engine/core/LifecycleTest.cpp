/*
 * Drives the engine through frames and compares the exact order in which component hooks, frame
 * hooks and tasks ran. Components append lines to the vector behind the global journal, which
 * CoreTest points at its own log; a test then steps the engine and compares that log with the
 * expected list. The later tests disturb a running pass on purpose: they move, remove, throw,
 * create objects or replace the scene from inside a hook, then check that the others still run the
 * right number of times and that nothing stays alive. Order matters throughout, since a change
 * made inside a frame often takes effect only at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/ui/Event.h"

using namespace engine;

namespace {

// Shared by the components below; null means nothing is recorded. Whoever sets it must clear it
// before the vector it points to goes away.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Note(tag_ + ":awake"); }
    void OnEnable() override { Note(tag_ + ":enable"); }
    void Start() override { Note(tag_ + ":start"); }
    void Update() override { Note(tag_ + ":update"); }
    void OnDisable() override { Note(tag_ + ":disable"); }
    void OnDestroy() override { Note(tag_ + ":destroy"); }

private:
    // The engine outlives the fixture's journal: hooks run at its teardown write nowhere.
    void Note(const std::string& line) {
        if (journal) journal->push_back(line);
    }
    std::string tag_;
};

// The constructor body runs once log exists, and the destructor body runs before log and the
// CoreFixture base are destroyed, so the pointer never outlives its vector.
class CoreTest : public CoreFixture {
protected:
    CoreTest() { journal = &log; }
    ~CoreTest() override { journal = nullptr; }
    std::vector<std::string> log;
};

TEST_F(CoreTest, LifecycleRunsInOrder) {
    Object& o = Object::Create("o");
    o.AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    // The first step gives start and then update, the second update alone. After Destroy, the
    // third step brings disable and destroy without another update.
    Step();
    Step();
    Object::Destroy(o);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update",
                                             "a:disable", "a:destroy"}));
}

TEST_F(CoreTest, StartsOnlyOnceActiveInHierarchy) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent);
    parent.SetActive(false);
    // The child is active itself but its parent is not, so awake comes at once and enable, start
    // and update wait for the parent.
    child.AddComponent<Recorder>("c");
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake"}));
    parent.SetActive(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
}

TEST_F(CoreTest, DeactivatingAndReactivatingNotifiesTheSubtree) {
    Object& parent = Object::Create("parent");
    parent.AddComponent<Recorder>("p");
    Object& child = Object::Create("child", &parent);
    child.AddComponent<Recorder>("c");
    Object& hidden = Object::Create("hidden", &parent);
    // Switched off by its own flag, so toggling the parent never changes its effective state and
    // "h" must not appear in the log.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("h");
    log.clear();
    parent.SetActive(false);
    parent.SetActive(false);  // no change, no hooks
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable", "p:enable", "c:enable"}));
}

TEST(EngineTeardownTest, PersistentObjectsGetTheirHooksWhenTheEngineEnds) {
    std::vector<std::string> log;
    journal = &log;
    {
        // The engine lives in an inner scope rather than in a fixture so that its destructor runs
        // inside the test, while log and journal are still there to receive disable and destroy.
        Engine engine(std::make_unique<ManualClock>());
        Object& kept = Object::Create("kept");
        kept.AddComponent<Recorder>("k");
        kept.MarkPersistent();
        engine.Frame();
    }
    journal = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"k:awake", "k:enable", "k:start", "k:update", "k:disable", "k:destroy"}));
}

class Spawner : public Component {
protected:
    void Update() override {
        // AddComponent runs awake and enable inside this call; start and update wait for the next
        // frame, even though updates are already under way.
        if (!spawned_) GetObject().AddComponent<Recorder>("late");
        spawned_ = true;
    }
    bool spawned_ = false;
};

TEST_F(CoreTest, ComponentAddedDuringFrameStartsNextFrame) {
    Object::Create("o").AddComponent<Spawner>();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:awake", "late:enable"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:awake", "late:enable", "late:start", "late:update"}));
}

TEST_F(CoreTest, RefReadsAbsentAfterDestroyAndIdsAreUnique) {
    Object& a = Object::Create("a");
    Object& b = Object::Create("b", &a);
    Recorder& r = b.AddComponent<Recorder>("r");
    EXPECT_NE(a.InstanceId(), 0);
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    EXPECT_NE(b.InstanceId(), r.InstanceId());
    Ref<Object> refB = b;
    Ref<Recorder> refR = r;
    // Destroying the parent also takes its child and the child's component, so both references
    // must read absent after the step.
    Object::Destroy(a);
    EXPECT_TRUE(refB);  // destruction is deferred to the end of the frame step
    Step();
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refR);
    EXPECT_EQ(engine.LiveObjectCount(), 0u);
}

// Notes each update; on its first one it runs `change`, which may rearrange the tree.
class Rearranger : public Component {
public:
    Rearranger(std::string tag, std::function<void()> change) : tag_(std::move(tag)), change_(std::move(change)) {}

protected:
    void Update() override {
        if (journal) journal->push_back(tag_);
        // Empties change_ before calling it, so the change runs once however many updates follow.
        if (change_) std::exchange(change_, nullptr)();
    }

private:
    std::string tag_;
    std::function<void()> change_;
};

TEST_F(CoreTest, AnUpdateThatRearrangesTheTreeNeitherSkipsNorRepeatsOthers) {
    struct Case {
        const char* name;
        std::function<void(Object& parent, Object& first, Object& middle)> change;
        std::vector<std::string> updates;
    };
    // A moved object still updates once and in its original turn. With the parent deactivated by
    // b, c is already inactive when its turn comes, so the list ends at b.
    const Case cases[] = {
        {"middle becomes a root", [](Object&, Object&, Object& middle) { middle.SetParent(nullptr); },
         {"a", "b", "c"}},
        {"middle moves under first", [](Object&, Object& first, Object& middle) { middle.SetParent(&first); },
         {"a", "b", "c"}},
        {"parent deactivated", [](Object& parent, Object&, Object&) { parent.SetActive(false); }, {"a", "b"}},
    };
    engine.RegisterScene("empty", [](Engine&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& parent = Object::Create("parent");
        Object& first = Object::Create("first", &parent);
        Object& middle = Object::Create("middle", &parent);
        Object& last = Object::Create("last", &parent);
        first.AddComponent<Rearranger>("a", nullptr);
        // Captures the loop's locals by reference, which holds because the update runs in the Step
        // below, within the same iteration.
        middle.AddComponent<Rearranger>("b", [&] { c.change(parent, first, middle); });
        last.AddComponent<Rearranger>("c", nullptr);
        log.clear();
        Step();
        EXPECT_EQ(log, c.updates);
        // Clears the whole scene between cases; destroying the parent would not be enough, because
        // one case turns middle into a root.
        engine.LoadSceneNow("empty");
    }
}

TEST_F(CoreTest, AHookRemovedWhileHooksRunStopsWithoutSkippingTheOthers) {
    FrameHook first;
    FrameHook second;
    FrameHook third;
    const std::string tag = "second, after removing itself and the first";  // too long to sit inside the hook
    first = engine.AddHook(FramePhase::Layout, [&] { log.push_back("first"); });
    // The tag is captured by value and read after the hook has removed itself, so the callable
    // must stay alive until its call returns. Expected: first, tag and third in step one, then
    // third alone in step two.
    second = engine.AddHook(FramePhase::Layout, [&, tag] {
        second.Reset();
        first.Reset();
        log.push_back(tag);
    });
    third = engine.AddHook(FramePhase::Layout, [&] { log.push_back("third"); });
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", tag, "third", "third"}));
}

// A hook that throws still ends its pass (a hook removed afterwards is let go at once), and one
// added during a pass waits for the next.
TEST_F(CoreTest, AHookPassEndsCleanlyAndHooksAddedDuringItWait) {
    auto token = std::make_shared<int>(0);
    FrameHook added;
    bool adding = true;
    FrameHook adder = engine.AddHook(FramePhase::Layout, [&] {
        // The flag flips on the first call, so one hook is added. It is missing from the first
        // pass and runs after the adder in the second.
        if (std::exchange(adding, false)) added = engine.AddHook(FramePhase::Layout, [&] { log.push_back("added"); });
        log.push_back("adder");
    });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "adder", "added"}));

    // The lambda holds a second owner of token. Once Reset has returned, a count of 1 means the
    // callable was released then and not kept for a later pass.
    FrameHook thrower = engine.AddHook(FramePhase::Render, [token] { throw std::runtime_error("gancho"); });
    LogCapture errors;
    EXPECT_NO_THROW(Step());
    EXPECT_TRUE(errors.Contains(LogLevel::Error, "gancho"));
    thrower.Reset();
    EXPECT_EQ(token.use_count(), 1);
}

// Throws from the hook named `where` ("start", "update", "listener", "task", "destroy").
class Faulty : public Component {
public:
    explicit Faulty(std::string where) : where_(std::move(where)) {}
    Event<> poked;

protected:
    void Start() override {
        Fail("start");
        // Reached only if Fail("start") did not throw, so the "start" case has neither a listener
        // nor a task.
        poked.AddListener(*this, [this] { Fail("listener"); });
        StartTask(Work());
    }
    void Update() override { Fail("update"); }
    void OnDestroy() override { Fail("destroy"); }

private:
    Task Work() {
        // Puts the throw in a resumed task instead of in Start, which is why the test steps twice
        // before looking for the error.
        co_await NextFrame();
        Fail("task");
    }
    void Fail(const std::string& where) const {
        if (where == where_) throw std::runtime_error("fallo en " + where);
    }
    std::string where_;
};

// A hook that throws is logged under its object's path; the frame goes on (the others still
// update) and nothing leaves Frame().
TEST_F(CoreTest, AThrowingHookIsLoggedWithItsPathAndTheFrameGoesOn) {
    for (const char* where : {"start", "update", "listener", "task", "destroy"}) {
        SCOPED_TRACE(where);
        log.clear();
        Object& parent = Object::Create("pantalla");
        Faulty& faulty = Object::Create("boton", &parent).AddComponent<Faulty>(where);
        Object::Create("vecino", &parent).AddComponent<Recorder>("vecino");
        LogCapture errors;
        EXPECT_NO_THROW(Step());
        EXPECT_NO_THROW(Step());
        // The steps above cover start, update and task; this call triggers the listener case, and
        // the step after Destroy covers the last one.
        faulty.poked.Invoke();
        Object::Destroy(parent);
        EXPECT_NO_THROW(Step());
        EXPECT_TRUE(errors.Contains(LogLevel::Error, "'pantalla/boton'")) << where;
        EXPECT_TRUE(errors.Contains(LogLevel::Error, std::string("fallo en ") + where));
        // Two updates from the two steps before Destroy; the third step must add none, whichever
        // hook of its neighbour threw.
        EXPECT_EQ(std::count(log.begin(), log.end(), "vecino:update"), 2);
        EXPECT_EQ(log.back(), "vecino:destroy");
    }
}

// Its OnDestroy moves a sibling out of the subtree being destroyed, or to its front.
class LeavingMover : public Component {
public:
    LeavingMover(std::string tag, std::function<void()> act) : tag_(std::move(tag)), act_(std::move(act)) {}

protected:
    void OnDestroy() override {
        if (journal) journal->push_back(tag_ + ":destroy");
        if (act_) act_();
    }

private:
    std::string tag_;
    std::function<void()> act_;
};

// Whatever an OnDestroy does to its siblings, every object of the subtree has its hooks once
// and goes; nothing live is left marked destroyed.
TEST_F(CoreTest, AnOnDestroyThatRearrangesSiblingsNeitherSkipsNorRepeatsHooks) {
    enum class Act { MoveOut, MoveFirst };
    for (Act act : {Act::MoveOut, Act::MoveFirst}) {
        SCOPED_TRACE(act == Act::MoveOut ? "moved out" : "moved first");
        log.clear();
        Object& root = Object::Create("raiz");
        Object& a = Object::Create("a", &root);
        Object& b = Object::Create("b", &root);
        Object& c = Object::Create("c", &root);
        // A walk by live index would fail both ways. After a at index 0, moving b out leaves a, c,
        // so index 1 skips b; moving c first gives c, a, b, so index 1 repeats a.
        a.AddComponent<LeavingMover>("a", [&] {
            if (act == Act::MoveOut)
                b.SetParent(nullptr);
            else
                c.SetAsFirstSibling();
        });
        b.AddComponent<LeavingMover>("b", nullptr);
        c.AddComponent<LeavingMover>("c", nullptr);
        Object::Destroy(root);
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"a:destroy", "b:destroy", "c:destroy"}));
        EXPECT_EQ(engine.RootCount(), 0u);
        EXPECT_EQ(engine.LiveObjectCount(), 0u);
    }
}

// Leaves something behind when it goes.
class Litterer : public Component {
protected:
    // Creates a new root while the old scene is being torn down; it must go too, leaving "fresh"
    // as the only live object.
    void OnDestroy() override { Object::Create("litter"); }
};

TEST_F(CoreTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    engine.RegisterScene("next", [](Engine&) { Object::Create("fresh"); });
    Object::Create("old").AddComponent<Litterer>();
    engine.LoadSceneNow("next");
    ASSERT_EQ(engine.RootCount(), 1u);
    EXPECT_EQ(engine.RootAt(0).Name(), "fresh");
    EXPECT_EQ(engine.LiveObjectCount(), 1u);
}

// Replaces the scene at once from its update or from its task, then notes whether its own
// scene still stands.
class ImpatientSwitcher : public Component {
public:
    explicit ImpatientSwitcher(bool fromTask) : fromTask_(fromTask) {}

protected:
    void Start() override {
        if (fromTask_) StartTask(SwitchLater());
    }
    void Update() override {
        if (!fromTask_ && !asked_) Switch();
    }

private:
    Task SwitchLater() {
        co_await NextFrame();
        Switch();
    }
    void Switch() {
        asked_ = true;
        Engine::Current().LoadSceneNow("next");
        // Looks for its own root right after the request: finding it shows that LoadSceneNow did
        // not tear the scene down under the running hook.
        if (journal) journal->push_back(Engine::Current().Find("old") ? "scene stands" : "scene gone");
    }
    bool fromTask_;
    bool asked_ = false;
};

TEST_F(CoreTest, ReplacingTheSceneAtOnceDuringAFrameWaitsForItsEnd) {
    struct Case {
        bool fromTask;
        std::vector<std::string> log;  // the sibling's hooks, and what the switcher saw
    };
    // From an update, the switcher's note precedes its sibling's update, and the scene goes at the
    // end of the first step. From a task, the request comes in the second step, after that frame's
    // update, so s:update appears twice.
    const Case cases[] = {
        {false, {"s:awake", "s:enable", "s:start", "scene stands", "s:update", "s:disable", "s:destroy"}},
        {true, {"s:awake", "s:enable", "s:start", "s:update", "s:update", "scene stands", "s:disable", "s:destroy"}},
    };
    engine.RegisterScene("next", [](Engine&) { Object::Create("fresh"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromTask ? "from a task" : "from an update");
        log.clear();
        Object& old = Object::Create("old");
        old.AddComponent<ImpatientSwitcher>(c.fromTask);
        Object::Create("sibling", &old).AddComponent<Recorder>("s");
        Step();
        Step();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(engine.Find("old"), nullptr);
        EXPECT_NE(engine.Find("fresh"), nullptr);
        engine.LoadSceneNow("next");
    }
}

} // namespace
