/*
 * Sends the menu key to a running battle and counts the pause popups on the HUD. The key must open
 * one popup, even over a build ring, and must do nothing during the tutorial, a tool guide or the
 * end of the battle. The game counts as paused when the scheduler's time scale is 0, which comes
 * only after the popup has dropped in.
 */
#include <gtest/gtest.h>

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "PlacementFixture.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace battle_test {
namespace {

// The menu key, which a page put out of sight also sends: it pauses, and never continues.
class MenuKeyTest : public ContentPlacementTest {
protected:
    void SetUp() override {
        ContentPlacementTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so this one has to stop by
        // itself before it starts a battle without content.
        if (IsSkipped()) {
            return;
        }
        startBattle(1, 2);
        ASSERT_NE(game(), nullptr);
    }

    void pressMenu() {
        platform::Director::getInstance()->getKeypadDispatcher()->dispatchMenuClicked();
    }
    int pausePopups() const {
        int count = 0;
        for (const auto& child : hud()->getChildren()) {
            // Each comparison adds 0 or 1, so popups stacked on one another would show as 2.
            count += dynamic_cast<PopPauseLayer*>(child.get()) != nullptr;
        }
        return count;
    }
    float timeScale() const {
        return platform::Director::getInstance()->getScheduler()->getTimeScale();
    }
};

TEST_F(MenuKeyTest, PausesOverAnOpenRingAndAgainChangesNothing) {
    ASSERT_NE(openPopupOn({3, 4}), nullptr);
    pressMenu();
    EXPECT_EQ(pausePopups(), 1);
    stepSeconds(0.3); // the popup's drop, after which the game is paused
    EXPECT_EQ(timeScale(), 0.0f);

    pressMenu();
    stepFrames(1);
    EXPECT_EQ(pausePopups(), 1) << "a second press neither continues nor stacks a popup";
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(MenuKeyTest, LeavesTheTutorialToolsAndTheEndOfTheBattleAlone) {
    for (const char* state : {"tutorial", "mortar", "win", "loss"}) {
        SCOPED_TRACE(state);
        const std::string name = state;
        // Only the tutorial case uses difficulty 1. Every pass starts a battle of its own, so the
        // win of one pass does not carry over into the next.
        startBattle(1, name == "tutorial" ? 1 : 2);
        if (name == "mortar") {
            mapLayer()->showCannonKillGuide();
        } else if (name == "win") {
            game()->gameWin();
        } else if (name == "loss") {
            game()->gameOver();
        }
        stepFrames(1);
        pressMenu();
        // A frame after the key, so that a popup opened with a delay of one frame would be counted
        // too.
        stepFrames(1);
        EXPECT_EQ(pausePopups(), 0);
    }
}

} // namespace
} // namespace battle_test
