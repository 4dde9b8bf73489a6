/*
 * Checks image targets and the desktop tracker that stands in for a camera. A status set on a
 * target, directly or through the tracker by name or key, shows or hides its content and raises an
 * event if it differs from the one before. The fixture's Add builds a target with a content child
 * and subscribes a listener that appends to reports, so tests compare whole event sequences. Tests
 * that prepare statuses first clear reports before the part they measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ar/ArTypes.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneAsset.h"

using namespace engine;

namespace {

// Holds a copy of the name, so a report stays valid after its target is destroyed. The defaulted
// comparison lets whole vectors be compared in one expectation.
struct Report {
    std::string target;
    TargetStatus status;
    bool operator==(const Report&) const = default;
};

// Targets with a content child each, and a log of every status event they raise.
class ImageTargetTest : public ::testing::Test {
protected:
    ImageTargetTest() : engine(std::make_unique<ManualClock>()) {
        // An empty scene to switch to, used by the test whose handler replaces the scene in the
        // middle of a tracker call.
        engine.RegisterScene("Vacia", [](Engine&) {});
    }

    ImageTarget& Add(const std::string& name, Object* parent = nullptr) {
        Object& o = Object::Create(name, parent);
        auto& target = o.AddComponent<ImageTarget>();
        target.SetTargetName(name);
        target.SetContent(&Object::Create("Contenido", &o));
        // Subscribed after the name and content are set, so reports starts with the first status
        // change a test makes.
        target.StatusChanged().AddListener(owner, [this](ImageTarget& t, TargetStatus s) {
            reports.push_back({t.TargetName(), s});
        });
        return target;
    }
    // Reads the content's own active flag, so an inactive ancestor does not affect the answer.
    static bool Shown(const ImageTarget& t) { return t.Content()->ActiveSelf(); }

    // Declared first, so it exists before Add creates an object and is destroyed after the
    // listeners' owner and the tracker.
    Engine engine;
    Weakable owner;
    std::vector<Report> reports;
    DesktopTracker tracker;
};

TEST_F(ImageTargetTest, EveryRealChangeIsReportedOnceAndContentFollowsTheStatus) {
    ImageTarget& a = Add("A");
    EXPECT_FALSE(Shown(a)) << "no pose until a tracker sees it";

    // Seven calls give five reports: the second Tracked and the second NoPose repeat the current
    // status and stay silent. Extended still shows the content, while Limited hides it just as
    // NoPose does.
    const std::vector<std::pair<TargetStatus, bool>> steps = {
        {TargetStatus::Tracked, true},  {TargetStatus::Tracked, true},   {TargetStatus::Extended, true},
        {TargetStatus::Limited, false}, {TargetStatus::Tracked, true},   {TargetStatus::NoPose, false},
        {TargetStatus::NoPose, false},
    };
    for (auto [status, shown] : steps) {
        a.SetStatus(status);
        EXPECT_EQ(Shown(a), shown) << TargetStatusName(status);
        EXPECT_EQ(a.Status(), status);
    }
    const std::vector<Report> expected = {{"A", TargetStatus::Tracked}, {"A", TargetStatus::Extended},
                                          {"A", TargetStatus::Limited}, {"A", TargetStatus::Tracked},
                                          {"A", TargetStatus::NoPose}};
    EXPECT_EQ(reports, expected);
}

TEST_F(ImageTargetTest, AnUnsubscribedHandlerHearsNothingMore) {
    ImageTarget& a = Add("A");
    int heard = 0;
    const int id = a.StatusChanged().AddListener(owner, [&](ImageTarget&, TargetStatus) { ++heard; });
    a.SetStatus(TargetStatus::Tracked);
    a.StatusChanged().RemoveListener(id);
    a.SetStatus(TargetStatus::NoPose);
    EXPECT_EQ(heard, 1);
    // The fixture's own listener stays subscribed and hears both changes, so removing one id
    // leaves the others alone.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ImageTargetTest, StatusNamesReadBackAndUnknownNamesAreRefused) {
    for (TargetStatus s : {TargetStatus::NoPose, TargetStatus::Limited, TargetStatus::Tracked, TargetStatus::Extended})
        EXPECT_EQ(ParseTargetStatus(TargetStatusName(s)), s);
    // Matching is exact: a capital letter or a trailing space is enough to refuse a name.
    for (const char* wrong : {"", "Tracked", "lost", "tracked "}) EXPECT_FALSE(ParseTargetStatus(wrong)) << wrong;
}

TEST_F(ImageTargetTest, TrackingOneTargetLosesTheOneShownBefore) {
    ImageTarget& a = Add("A");
    ImageTarget& b = Add("B");
    ImageTarget& c = Add("C");
    c.SetStatus(TargetStatus::Limited);
    // Drops the report made by setting C to Limited, so the sequence below starts at the first
    // Track.
    reports.clear();

    EXPECT_TRUE(tracker.Track("A"));
    EXPECT_TRUE(tracker.Track("B"));
    // An unknown name must fail without losing B, which is tracked at this point; the expected
    // list has no second loss.
    EXPECT_FALSE(tracker.Track("Z"));
    const std::vector<Report> expected = {
        {"A", TargetStatus::Tracked}, {"A", TargetStatus::NoPose}, {"B", TargetStatus::Tracked}};
    EXPECT_EQ(reports, expected) << "a limited target keeps its status; a lost one is reported before the new one";
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(c.Status(), TargetStatus::Limited);

    // SetStatus by name leaves the other targets alone, unlike Track, so C becomes Extended while
    // B is still tracked.
    EXPECT_TRUE(tracker.SetStatus("C", TargetStatus::Extended));
    EXPECT_FALSE(tracker.SetStatus("Z", TargetStatus::Extended));
    EXPECT_TRUE(tracker.Lose("B"));
    EXPECT_EQ(tracker.Find("B")->Status(), TargetStatus::NoPose);
    EXPECT_TRUE(Shown(c)) << "several targets may be seen at once when code asks";
}

TEST_F(ImageTargetTest, EachTargetHasAKeyInHierarchyOrderAndOneKeyLosesThemAll) {
    Object& grupo = Object::Create("Grupo");
    std::vector<ImageTarget*> targets;
    // Two more targets than there are keys: 1 to 9 reach indexes 0 to 8, 0 reaches index 9, and
    // the letter row Q to P reaches 10 to 19. Indexes 20 and 21 get no key.
    for (int i = 0; i < 22; ++i) targets.push_back(&Add("T" + std::to_string(i), &grupo));
    ImageTarget& apagado = Add("Apagado");
    apagado.SetEnabled(false);
    Object& inactivo = Object::Create("Inactivo");
    Add("Escondido", &inactivo);
    inactivo.SetActive(false);

    struct Case {
        const char* key;
        int target;  // index of the target tracked, -1 for none
    };
    for (const Case& c : std::vector<Case>{{"1", 0}, {"9", 8}, {"0", 9}, {"Q", 10}, {"q", 10}, {"P", 19}, {"p", 19},
                                           {"A", -1}, {"F1", -1}, {"", -1}, {"11", -1}}) {
        // Starting with nothing tracked means a key that works gives exactly one report, with no
        // loss of an earlier target mixed in. The clear must follow LoseAll, which may itself
        // raise events.
        tracker.LoseAll();
        reports.clear();
        EXPECT_EQ(tracker.HandleKey(c.key), c.target >= 0) << c.key;
        if (c.target >= 0) {
            EXPECT_EQ(targets[c.target]->Status(), TargetStatus::Tracked) << c.key;
            EXPECT_EQ(reports.size(), 1u) << c.key;
        } else {
            EXPECT_TRUE(reports.empty()) << c.key;
        }
    }
    EXPECT_EQ(tracker.KeyFor(*targets[10]), "Q");
    EXPECT_EQ(tracker.KeyFor(*targets[20]), "") << "beyond the last key";
    EXPECT_EQ(tracker.KeyFor(apagado), "") << "a disabled target is not tracked";
    EXPECT_EQ(tracker.Targets().size(), 22u) << "nor one under an inactive object";

    tracker.HandleKey("3");
    EXPECT_TRUE(tracker.HandleKey(DesktopTracker::kLoseKey));
    for (ImageTarget* t : targets) EXPECT_EQ(t->Status(), TargetStatus::NoPose);
}

TEST_F(ImageTargetTest, AHandlerThatReplacesTheSceneLeavesTheTrackerNothingFreedToTouch) {
    // Tracking B first loses A, and A's handler then loads the empty scene, which destroys the
    // targets while Track is still running. C is tracked too, so more than one target has to be
    // lost.
    Add("A").SetStatus(TargetStatus::Tracked);
    ImageTarget& b = Add("B");
    Add("C").SetStatus(TargetStatus::Tracked);
    tracker.Find("A")->StatusChanged().AddListener(owner, [this](ImageTarget&, TargetStatus) { engine.LoadSceneNow("Vacia"); });
    // The call still returns true. After it, b refers to a target of the replaced scene and must
    // not be used.
    EXPECT_TRUE(tracker.Track(b.TargetName()));
    EXPECT_TRUE(tracker.Targets().empty());
    EXPECT_FALSE(tracker.HandleKey("1"));
}

TEST_F(ImageTargetTest, AScenePlacesATargetWithItsNameAndContent) {
    // Registration comes first because the scene text names its component by the type string
    // "ImageTarget".
    RegisterArTypes();
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "Placa", "components": [
        {"type": "ImageTarget", "fields": {"targetName": "Mohan", "content": "Placa/Historia"}}],
        "children": [{"name": "Historia"}]}]})",
                                     "placa.json"));
    // Found by its targetName, which differs from the name of its object, "Placa".
    ImageTarget* target = tracker.Find("Mohan");
    ASSERT_NE(target, nullptr);
    // The content path names a child that appears in the text after the component pointing at it,
    // so the reference must resolve once the whole scene has been read.
    EXPECT_EQ(target->Content().Get(), engine.Find("Placa/Historia"));
    EXPECT_FALSE(target->Content()->ActiveSelf());
    EXPECT_TRUE(tracker.Track("Mohan"));
    EXPECT_TRUE(target->Content()->ActiveSelf());
}

} // namespace
