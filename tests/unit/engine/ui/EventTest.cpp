// Events whose listeners change the listener list while they run.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Event.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

TEST(EventTest, ListenersAddedWhileRunningWaitAndRemovedOnesStop) {
    Event<int> event;
    const Weakable owner;
    std::vector<std::string> heard;
    int second = 0;
    event.AddListener(owner, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener(owner, [&](int w) { heard.push_back("c" + std::to_string(w)); });
    });
    second = event.AddListener(owner, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_THAT(heard, ElementsAre("a1"));
    heard.clear();
    event.Invoke(2);
    EXPECT_THAT(heard, ElementsAre("a2", "c2"));
}

// A click handler may clear the button's listeners (the terms label re-wires its button).
TEST(EventTest, RemovingAllWhileRunningStopsTheRest) {
    Event<> click;
    const Weakable owner;
    int later = 0;
    click.AddListener(owner, [&] { click.RemoveAllListeners(); });
    click.AddListener(owner, [&] { ++later; });
    click.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(click.ListenerCount(), 0u);
}

// A subscriber that goes away (a screen unloaded while its button lives on) is never called:
// its listener is dropped, also when it dies during the invocation that would reach it.
TEST(EventTest, ListenerOfAGoneOwnerIsNeverCalledAndIsDropped) {
    Event<> click;
    auto screen = std::make_unique<Weakable>();
    auto later = std::make_unique<Weakable>();
    const Weakable button;
    std::vector<std::string> heard;
    click.AddListener(*screen, [&] { heard.push_back("pantalla"); });
    click.AddListener(button, [&] {
        heard.push_back("boton");
        later.reset();
    });
    click.AddListener(*later, [&] { heard.push_back("despues"); });
    screen.reset();
    EXPECT_EQ(click.ListenerCount(), 2u);
    click.Invoke();
    click.Invoke();
    EXPECT_THAT(heard, ElementsAre("boton", "boton"));
    EXPECT_EQ(click.ListenerCount(), 1u);
}

} // namespace
