/*
 * Exercises the shared event router without the real screens. A test registers recorders, sends
 * events and compares the order and objects they wrote down. The router is shared between tests,
 * so teardown unregisters what a test left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/Ref.h"

namespace {

struct Level : platform::Ref {
    ~Level() override = default;
};

// The router alone, with screens that only write down what they were shown.
class KoSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A recorder holds the fixture's address, which is dead once the test ends, so none may
        // stay registered.
        for (int event : {kEventMainMenu, kEventStart, kEventBattle, kEventWorldMap, kEventReplay,
                          kEventLevelFinished}) {
            router().setScreen(event, nullptr);
        }
    }
    static KoSystem& router() { return *KoSystem::sharedKoSystem(); }
    KoSystem::Screen recorder(int tag) {
        return [this, tag](platform::Ref* object) { shown.push_back({tag, object}); };
    }
    struct Shown {
        int tag;
        platform::Ref* object;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
};

} // namespace

TEST_F(KoSystemTest, EventsReachTheirScreenWithTheirObjectAndStartShowsTheMenu) {
    Level level;
    router().setScreen(kEventMainMenu, recorder(1));
    router().setScreen(kEventBattle, recorder(2));
    router().setScreen(kEventBattle, recorder(3)); // replaces the first
    router().sendEvent(kEventBattle, &level);
    router().sendEvent(kEventStart, &level); // the menu is shown without an object
    EXPECT_EQ(shown, (std::vector<Shown>{{3, &level}, {1, nullptr}}));
}

TEST_F(KoSystemTest, UnknownOrEmptyEventsChangeNothing) {
    router().setScreen(kEventWorldMap, nullptr);
    // The last value is a known event whose screen was just cleared; the others have no screen.
    // The braces make it an int, since the list needs one type.
    for (int event : {-1, 6, 42, int{kEventWorldMap}}) {
        router().sendEvent(event, nullptr);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(router().getgameBLL(), nullptr);
}

TEST_F(KoSystemTest, AScreenMayReplaceItselfWhileItRuns) {
    router().setScreen(kEventReplay, [this](platform::Ref*) {
        // Replaces the callable that is still running, whose captured this is used on the next
        // line. The first send records 1, the second 2.
        router().setScreen(kEventReplay, recorder(2));
        shown.push_back({1, nullptr});
    });
    router().sendEvent(kEventReplay);
    router().sendEvent(kEventReplay);
    EXPECT_EQ(shown, (std::vector<Shown>{{1, nullptr}, {2, nullptr}}));
}
