// Events whose listeners change the listener list while they run.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Event.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

TEST(EventTest, ListenersAddedWhileRunningWaitAndRemovedOnesStop) {
    Event<int> event;
    std::vector<std::string> heard;
    int second = 0;
    event.AddListener([&](int v) {
        heard.push_back("a" + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { heard.push_back("c" + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_THAT(heard, ElementsAre("a1"));
    heard.clear();
    event.Invoke(2);
    EXPECT_THAT(heard, ElementsAre("a2", "c2"));
}

// A click handler may clear the button's listeners (the terms label re-wires its button).
TEST(EventTest, RemovingAllWhileRunningStopsTheRest) {
    Event<> click;
    int later = 0;
    click.AddListener([&] { click.RemoveAllListeners(); });
    click.AddListener([&] { ++later; });
    click.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(click.ListenerCount(), 0u);
}

} // namespace
