/*
 * Sends the back key into running battles and checks what it closes, opens or leaves alone. In
 * plain play one press closes an open ring, the next opens the pause popup and a third continues
 * the game. A tool guide, the tutorial and the end of the battle keep the key from acting. The
 * tests watch the HUD's children, the scheduler's time scale and the number of recorded clicks,
 * and compare clicks with a count taken just before the key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tutorial/PopGuideLayer.h"
#include "PlacementFixture.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Sprite.h"

namespace battle_test {
namespace {

using platform::Point;

constexpr const char* kClick = "data/geffect/okbackTouch.mp3";

// The back key through the director's key dispatch, in a battle of level 1 on normal (no
// tutorial) with the building tile (3, 4) on screen.
class BackKeyTest : public ContentPlacementTest {
protected:
    static constexpr Tile kTile{3, 4};

    void SetUp() override {
        ContentPlacementTest::SetUp();
        // A skip raised in the base set-up does not end this function, so without the check a
        // battle would be started all the same.
        if (IsSkipped()) {
            return;
        }
        startBattle(1, 2);
        ASSERT_NE(game(), nullptr);
    }

    // Counts just the click among the recorded effects, as a battle plays other sounds too.
    int clicks() const {
        std::vector<std::string> files = effectFiles();
        return static_cast<int>(std::count(files.begin(), files.end(), kClick));
    }
    PopPauseLayer* pausePopup() const {
        return dynamic_cast<PopPauseLayer*>(hud()->getChildByTag(GameUILayer::kPauseTag));
    }
    // 0 while the game is paused and 1 at normal speed.
    float timeScale() const {
        return platform::Director::getInstance()->getScheduler()->getTimeScale();
    }
};

TEST_F(BackKeyTest, ClosesTheRingThenPausesThenContinuesEachWithAClick) {
    ASSERT_NE(openPopupOn(kTile), nullptr);
    const int money = mapLayer()->getCurrMoney();
    int clicksBefore = clicks();

    pressBack();
    EXPECT_EQ(builderWindow(), nullptr) << "the ring closes first";
    EXPECT_EQ(towerOn(kTile), nullptr) << "as a tap outside it: nothing is built";
    EXPECT_EQ(mapLayer()->getCurrMoney(), money);
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_EQ(clicks(), clicksBefore + 1);

    pressBack();
    ASSERT_NE(pausePopup(), nullptr) << "then the pause popup opens";
    stepSeconds(0.3); // its drop, after which the game is paused
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(clicks(), clicksBefore + 2);

    pressBack();
    // The result is read one frame after the key.
    stepFrames(1);
    EXPECT_EQ(pausePopup(), nullptr) << "and the key continues, as its continue button";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(clicks(), clicksBefore + 3);
}

TEST_F(BackKeyTest, AnUpgradeRingClosesWithItsRangeCircle) {
    // Enough money for the tower button pressed below.
    mapLayer()->setCurrMoney(1000);
    ASSERT_NE(openPopupOn(kTile), nullptr);
    tapNode(dynamic_cast<PopBuilderLayer*>(builderWindow())->getTowerButton(1));
    MyEntity* tower = towerOn(kTile);
    ASSERT_NE(tower, nullptr);
    stepSeconds(2); // built
    ASSERT_NE(dynamic_cast<PopUpLayer*>(openPopupOn(kTile)), nullptr);
    ASSERT_TRUE(rangeCircle()->isVisible());
    pressBack();
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_FALSE(rangeCircle()->isVisible());
    // The same pointer, so the tower was neither sold nor replaced.
    EXPECT_EQ(towerOn(kTile), tower) << "not sold";
    EXPECT_EQ(pausePopup(), nullptr);
}

TEST_F(BackKeyTest, DoesNothingWhileAToolOrTheEndOfTheBattleIsUp) {
    for (const char* state : {"mortar", "airstrike", "win", "loss"}) {
        SCOPED_TRACE(state);
        // Each state gets a battle of its own, so that one state's guide or ending does not colour
        // the next.
        startBattle(1, 2);
        std::string name = state;
        if (name == "mortar") {
            mapLayer()->showCannonKillGuide();
        } else if (name == "airstrike") {
            mapLayer()->showAllKillGuide();
        } else if (name == "win") {
            game()->gameWin();
        } else {
            game()->gameOver();
        }
        stepFrames(1);
        // Counted after the state is up, so sounds played on the way into it do not matter.
        int clicksBefore = clicks();
        pressBack();
        stepFrames(1);
        EXPECT_EQ(pausePopup(), nullptr);
        EXPECT_EQ(clicks(), clicksBefore);
    }
}

TEST_F(BackKeyTest, LeavesTheTutorialAndItsRingsAlone) {
    startBattle(1, 1);
    platform::Node* tutorial = hud()->getChildByTag(GameBLL::kGuideTag);
    ASSERT_NE(tutorial, nullptr);
    // The tutorial opens its rings by handing taps to the HUD; the key must not close them.
    PopGuideLayer::sendTouchEvent(hud(), Point(PopGuideLayer::kTileX, PopGuideLayer::kTileY));
    platform::Node* ring = builderWindow();
    ASSERT_NE(ring, nullptr);
    int clicksBefore = clicks();
    pressBack();
    stepFrames(1);
    // Compared by pointer: a ring closed and opened again would not pass.
    EXPECT_EQ(builderWindow(), ring);
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_EQ(hud()->getChildByTag(GameBLL::kGuideTag), tutorial);
    EXPECT_EQ(clicks(), clicksBefore);
}

TEST_F(BackKeyTest, TheEndOfTheBattleClosesAnOpenRing) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        startBattle(1, 2);
        ASSERT_NE(openPopupOn(kTile), nullptr);
        const int money = mapLayer()->getCurrMoney();
        // No frame is stepped before the checks, so the ring must be gone when the call returns.
        won ? game()->gameWin() : game()->gameOver();
        EXPECT_EQ(builderWindow(), nullptr);
        EXPECT_EQ(towerOn(kTile), nullptr);
        EXPECT_EQ(mapLayer()->getCurrMoney(), money);
    }
}

TEST_F(BackKeyTest, PressedEveryFrameOfABattleItNeverLosesItsWay) {
    tapNode(hud()->getStartButton());
    // 1800 frames, or 30 seconds at 60 frames a second, with the key pressed in each.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        // Taps fall on frames 0, 97, 194 and so on, 19 in all. As 97 is odd, they land on even and
        // odd frames by turns.
        if (frame % 97 == 0) {
            tap(screenOf(kTile)); // a ring now and then (or a tap on the pause popup)
        }
        pressBack();
        stepFrames(1);
        // Never more than one pause popup, and never a pause that outlives its popup.
        ASSERT_LE(std::count_if(hud()->getChildren().begin(), hud()->getChildren().end(),
                                [](const auto& child) {
                                    return dynamic_cast<PopPauseLayer*>(child.get()) != nullptr;
                                }),
                  1);
        // Checked one way only: while the popup is still dropping the time scale may be 1, but
        // without a popup it must be.
        if (!pausePopup()) {
            ASSERT_EQ(timeScale(), 1.0f) << "frame " << frame;
        }
    }
    // Guards against a run in which the key merely kept the battle paused.
    EXPECT_GT(mapLayer()->getCurrAttackNum(), 1) << "the battle went on";
}

} // namespace
} // namespace battle_test
