/*
 * Presses the pause button of a running battle and checks the popup it opens. The battle keeps
 * running while the panel drops, and time stops in the frame in which the panel arrives. Each of
 * the three buttons, continue, leave and restart, has to set the time scale back to 1, or the stop
 * would outlast the popup. Tests that press them therefore wait 0.3 s first, so that time has
 * really been stopped.
 */
#include <gtest/gtest.h>

#include "BattlePopupFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/action/MoveActions.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

class PopPauseLayerTest : public BattlePopupTest {
protected:
    // The pause button pressed; answers the popup.
    PopPauseLayer* pause() {
        // A real tap, so the HUD opens the popup by its own way and under its own tag. The cast
        // gives null if no popup came up.
        tapNode(hud()->getPauseButton());
        return dynamic_cast<PopPauseLayer*>(hud()->getChildByTag(GameUILayer::kPauseTag));
    }
    // Goes from the panel to its first child, the menu, and on to the item: 0 continues, 1 leaves,
    // 2 restarts.
    static platform::Node* button(PopPauseLayer* popup, int index) {
        return popup->getPanel()->getChildren()[0]->getChildren()[std::size_t(index)].get();
    }
};

TEST_F(PopPauseLayerTest, TheGameRunsOnWhileThePanelDropsAndFreezesWhenItArrives) {
    startBattle();
    // A timed action of the battle: it moves one point per frame until the pause.
    platform::Node* probe = platform::Node::create();
    mapLayer()->addChild(probe);
    // 600 points in 10 s are 60 a second, so the distance covered can be read as a count of
    // frames.
    probe->runAction(platform::MoveBy::create(10, Point(600, 0)));

    PopPauseLayer* popup = pause();
    ASSERT_NE(popup, nullptr);
    Point panel;
    popup->getPosition(panel);
    EXPECT_EQ(panel, Point(480, 960));

    // One frame short of the 0.2 s drop: the panel is still above its place and the battle moves
    // at full speed.
    stepFrames(11);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_NEAR(probe->getPositionX(), 11, 1e-3);
    EXPECT_GT(popup->getPanel()->getPositionY(), 320);
    // The twelfth frame lands the panel and stops time, both in the same step.
    stepFrames(1);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(popup->getPanel()->getPosition(), Point(480, 320));
    // The place is noted after the stop. Had time gone on, the second stepped next would move the
    // probe by 60 points.
    float frozenAt = probe->getPositionX();
    stepSeconds(1);
    EXPECT_EQ(probe->getPositionX(), frozenAt);
}

TEST_F(PopPauseLayerTest, LaysOutItsButtonsOnThePanelOverADimmedScreen) {
    startBattle();
    PopPauseLayer* popup = pause();
    EXPECT_EQ(popup->getTouchPriority(), -128);
    EXPECT_EQ(popup->getContentSize(), platform::Size(0, 0));
    // The dimming has to be the popup's first child, with the panel added after it, for this
    // lookup to find it.
    auto* dimming = dynamic_cast<platform::LayerColor*>(popup->getChildren()[0].get());
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(dimming->getColor(), (platform::Color3B{0, 0, 0}));
    EXPECT_EQ(dimming->getOpacity(), 100);

    auto* menu = dynamic_cast<platform::Menu*>(popup->getPanel()->getChildren()[0].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 0);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    // Shares of the panel's height from top to bottom, in the order of the button indices:
    // continue, leave, restart.
    const float fractions[] = {0.5f, 0.32f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(button(popup, i)->getPosition(),
                  Point(kPausePanelWidth * 0.5f, kPausePanelHeight * fractions[i]))
            << "button " << i;
    }
    // Moving the popup moves its panel and leaves the layer where it was, so the dimming does not
    // shift along with it.
    popup->setPosition(Point(100, 200));
    EXPECT_EQ(popup->getPanel()->getPosition(), Point(100, 200));
    // The qualified call reads the base class's position directly, whatever the popup's own
    // getPosition would answer.
    EXPECT_EQ(popup->platform::Node::getPosition(), Point(0, 0));
}

TEST_F(PopPauseLayerTest, WhileItShowsTheHudBeneathIsDead) {
    startBattle();
    PopPauseLayer* popup = pause();
    // Waits until time stands still, as the popup has to hold off the HUD in that state as well.
    stepSeconds(0.3);
    std::size_t sounds = effectFiles().size();
    tapNode(hud()->getPauseButton());
    tap(onScreen(hud()->getSpeedButton()));
    EXPECT_EQ(effectFiles().size(), sounds);
    // The toggle's index and the game's speed are checked separately, since either could change
    // without the other.
    EXPECT_EQ(hud()->getSpeedButton()->getSelectedIndex(), 0u);
    EXPECT_EQ(game()->getGameSpeed(), 1.0f);
    // The same popup under the tag means that the second press on pause neither replaced nor
    // removed it.
    EXPECT_EQ(hud()->getChildByTag(GameUILayer::kPauseTag), popup);
}

TEST_F(PopPauseLayerTest, ContinueRemovesThePopupAndLetsTimeRunAgain) {
    startBattle();
    PopPauseLayer* popup = pause();
    stepSeconds(0.3);
    // Makes sure that time had stopped; otherwise the 1.0 after the tap would prove nothing.
    ASSERT_EQ(timeScale(), 0.0f);
    audio().clear();
    tap(onScreen(button(popup, 0)));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(hud()->getChildByTag(GameUILayer::kPauseTag), nullptr);
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/okbackTouch.mp3"});
}

TEST_F(PopPauseLayerTest, RestartReplaysTheSameLevelAndDifficultyAtFullSpeed) {
    startBattle({.id = "3", .lv = "2"});
    GameBLL* first = game();
    // A counted reference, so the record outlives the first battle and the comparison of addresses
    // below stays meaningful.
    platform::RefPtr<LevelDataDef> level = first->getlevel();
    PopPauseLayer* popup = pause();
    stepSeconds(0.3);
    tap(onScreen(button(popup, 2)));
    // Checked before the new scene is shown: the restart itself must undo the stop, or the new
    // battle would begin frozen.
    EXPECT_EQ(timeScale(), 1.0f);
    ASSERT_NE(game(), first);
    EXPECT_EQ(game()->getlevel(), level.get());
    EXPECT_EQ(game()->getlevel()->getLevelLv()->getString(), "2");
    EXPECT_EQ(sceneAfterAFrame(), hud()->getParent());
}

TEST_F(PopPauseLayerTest, LeaveReturnsToTheWorldMapAtFullSpeed) {
    startBattle();
    PopPauseLayer* popup = pause();
    stepSeconds(0.3);
    tap(onScreen(button(popup, 1)));
    // The world map must not inherit the time scale of 0 that was set when the panel landed.
    EXPECT_EQ(timeScale(), 1.0f);
    platform::Scene* shown = sceneAfterAFrame();
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMapScene*>(shown->getChildren()[0].get()), nullptr);
}

} // namespace
} // namespace battle_test
