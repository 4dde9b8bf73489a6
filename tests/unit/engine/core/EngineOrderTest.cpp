#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

// A part that records which engine was current when it was made.
struct Marker : EnginePart {
    explicit Marker(Engine& engine) : owner(&engine) {}
    Engine* owner;
};

} // namespace

// Engines destroyed in any order: the newest one still alive is current, with its scheduler.
TEST(EngineOrderTest, TheNewestEngineAliveIsCurrentWhateverOrderTheyGo) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    auto third = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), third.get());

    second.reset();  // not the current one
    EXPECT_EQ(&Engine::Current(), third.get());
    EXPECT_EQ(&Scheduler::Current(), &third->Tasks());
    third.reset();
    ASSERT_TRUE(Engine::HasCurrent());
    EXPECT_EQ(&Engine::Current(), first.get());
    EXPECT_EQ(&Scheduler::Current(), &first->Tasks());
    first.reset();
    EXPECT_FALSE(Engine::HasCurrent());
}

// Tearing down an engine that is not current reaches its own objects, not the current engine's.
TEST(EngineOrderTest, AnEngineDestroyedWhileAnotherIsCurrentTearsDownItsOwnScene) {
    auto older = std::make_unique<Engine>();
    Object::Create("Raiz vieja");
    Object::Create("Hija", older->FindRoot("Raiz vieja"));
    auto newer = std::make_unique<Engine>();
    Object::Create("Raiz nueva");

    older.reset();
    EXPECT_EQ(&Engine::Current(), newer.get());
    EXPECT_EQ(newer->LiveObjectCount(), 1u);
    EXPECT_NE(newer->FindRoot("Raiz nueva"), nullptr);
}

// Parts are one per engine and live as long as it does.
TEST(EngineOrderTest, EachEngineHasItsOwnParts) {
    Engine a;
    Marker& ofA = a.Part<Marker>();
    Engine b;
    EXPECT_EQ(&a.Part<Marker>(), &ofA);
    EXPECT_EQ(ofA.owner, &a);
    EXPECT_EQ(b.Part<Marker>().owner, &b);
}
