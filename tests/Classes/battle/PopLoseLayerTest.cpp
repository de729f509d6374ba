/*
 * Loses a battle through its controller and checks the defeat popup that appears on the HUD: its
 * drop, its sound, the touches it keeps from the HUD and its two buttons. lose() ends the battle
 * and waits until the panel has landed, so the taps that follow meet buttons at rest. The leave
 * button must lead to the world map without a stored result, and the retry button must build a new
 * battle from the same level record.
 */
#include <gtest/gtest.h>

#include "BattlePopupFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/scene/Menu.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

class PopLoseLayerTest : public BattlePopupTest {
protected:
    // The battle lost as the controller loses it; answers the popup, dropped in.
    PopLoseLayer* lose() {
        game()->gameOver();
        auto* popup = dynamic_cast<PopLoseLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
        // The drop takes 12 frames, or 0.2 s, so 0.3 s leaves the panel in its final place.
        stepSeconds(0.3);
        return popup;
    }
    static platform::Menu* menu(PopLoseLayer* popup) {
        // Relies on the menu being the panel's first child. If another child came first, the cast
        // would give null and button() would dereference it.
        return dynamic_cast<platform::Menu*>(popup->getPanel()->getChildren()[0].get());
    }
    // Index 0 leaves for the world map and index 1 plays again, in the order the menu holds them.
    static platform::Node* button(PopLoseLayer* popup, int index) {
        return menu(popup)->getChildren()[std::size_t(index)].get();
    }
};

TEST_F(PopLoseLayerTest, DropsInWithTheDefeatSoundAndItsButtonsBelowThePanel) {
    startBattle();
    // Clears the sounds made while the battle started, so the list below holds what the defeat
    // alone adds.
    audio().clear();
    // The defeat's sound is the battle's, heard as its model announces the loss.
    game()->gameOver();
    // Fetched here and not through lose(), which would step past the start of the drop that is
    // checked next.
    auto* popup = dynamic_cast<PopLoseLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/over.mp3"});
    EXPECT_EQ(popup->getTouchPriority(), -128);
    EXPECT_EQ(popup->getPanel()->getPosition(), Point(480, 960));
    // Within these 12 frames the panel falls 590 points, from 960 to 370.
    stepFrames(12);
    Point panel;
    popup->getPosition(panel);
    EXPECT_EQ(panel, Point(480, 370));

    ASSERT_NE(menu(popup), nullptr);
    EXPECT_EQ(menu(popup)->getZOrder(), -1);
    ASSERT_EQ(menu(popup)->getChildrenCount(), 2u);
    // Negative shares of the panel's height put the buttons under its lower edge, the second one
    // further down.
    EXPECT_EQ(button(popup, 0)->getPosition(), Point(250, kEndPanelHeight * -0.07f));
    EXPECT_EQ(button(popup, 1)->getPosition(), Point(250, kEndPanelHeight * -0.31f));
}

TEST_F(PopLoseLayerTest, WhileItShowsTheHudBeneathIsDead) {
    startBattle();
    PopLoseLayer* popup = lose();
    ASSERT_NE(popup, nullptr);
    // Sounds are counted because a press that got through to the HUD would click, even if it
    // changed nothing else.
    std::size_t sounds = effectFiles().size();
    tapNode(hud()->getPauseButton());
    tapNode(hud()->getStartButton());
    EXPECT_EQ(effectFiles().size(), sounds);
    EXPECT_EQ(hud()->getChildByTag(GameUILayer::kPauseTag), nullptr);
    // A start button that had taken the tap would have hidden itself, so its being visible shows
    // that no wave was called.
    EXPECT_TRUE(hud()->getStartButton()->isVisible());
}

TEST_F(PopLoseLayerTest, LeaveReturnsToTheWorldMapStoringNothing) {
    startBattle({.id = "3", .lv = "2"});
    PopLoseLayer* popup = lose();
    audio().clear();
    tap(onScreen(button(popup, 0)));
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/okbackTouch.mp3"});
    platform::Scene* shown = sceneAfterAFrame();
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMapScene*>(shown->getChildren()[0].get()), nullptr);
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    // Level 3 at this difficulty must still answer -1; the win tests read 3 stars from the same
    // query after a victory.
    EXPECT_EQ(progress->getLevelComplete(3, LevelLvNormal), -1);
    EXPECT_EQ(progress->currCompleteLevel(), 1);
}

TEST_F(PopLoseLayerTest, RetryStartsTheSameLevelAndDifficultyAfresh) {
    startBattle({.id = "3", .lv = "2", .lives = "10"});
    GameBLL* first = game();
    // Holding the record keeps it alive while one battle gives way to the next, so comparing
    // addresses below really compares the same record.
    platform::RefPtr<LevelDataDef> level = first->getlevel();
    // Lives are set to 0 so that the 10 read at the end can only come from a fresh start.
    mapLayer()->setCurrLive(0);
    PopLoseLayer* popup = lose();
    tap(onScreen(button(popup, 1)));
    // The old battle's pointer is just compared here and not followed, as its object may be gone
    // by now.
    ASSERT_NE(game(), first);
    EXPECT_EQ(game()->getlevel(), level.get());
    EXPECT_EQ(game()->getlevel()->getLevelLv()->getString(), "2");
    // The new battle exists right after the tap, and the scene holding its HUD is the one shown a
    // frame later.
    EXPECT_EQ(sceneAfterAFrame(), hud()->getParent());
    EXPECT_EQ(mapLayer()->getCurrLive(), 10);
    EXPECT_EQ(hud()->getChildByTag(GameBLL::kEndPopupTag), nullptr);
}

} // namespace
} // namespace battle_test
