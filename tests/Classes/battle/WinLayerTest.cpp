/*
 * Checks the victory popup in two ways. showWin() puts one on the HUD directly, for tests of the
 * stars and of the next-level button; the others win a battle, most by calling a wave and killing
 * it, and so also cover what the controller hands to the popup. The buttons store the result
 * again, start the level anew or lead to the map. Waiting 0.3 s before a tap lets the panel finish
 * its 0.2 s drop.
 */
#include <gtest/gtest.h>

#include "BattlePopupFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/core/String.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

class WinLayerTest : public BattlePopupTest {
protected:
    // Added as the controller adds it, with the stars.
    WinLayer* showWin(int stars) {
        // The battle is not won here, so nothing is stored and no level record is set. The caller
        // removes the popup before showing another under the same tag.
        WinLayer* popup = WinLayer::create();
        hud()->addChild(popup, GameBLL::kEndPopupZOrder, GameBLL::kEndPopupTag);
        popup->addStar(stars);
        return popup;
    }
    static std::vector<platform::Sprite*> stars(WinLayer* popup) {
        // Stars are recognised by their picture: sprites made from the same cached texture share
        // its address, which sets them apart from the panel's other sprites.
        platform::Texture* star =
            platform::TextureCache::shared().textureForKey("data/imgs/winxingxing.png");
        std::vector<platform::Sprite*> found;
        for (const auto& child : popup->getPanel()->getChildren()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
            if (sprite && sprite->getTexture() == star) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    static platform::Menu* menu(WinLayer* popup) {
        // Looks for the menu by type instead of by place, since the panel also holds stars and the
        // light. Answers null if there is none, which button() does not check.
        for (const auto& child : popup->getPanel()->getChildren()) {
            if (auto* found = dynamic_cast<platform::Menu*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Index 0 continues to the world map, index 1 plays the level again.
    static platform::Node* button(WinLayer* popup, int index) {
        return menu(popup)->getChildren()[std::size_t(index)].get();
    }
};

TEST_F(WinLayerTest, ShowsAsManyStarsAsWonLeftToRight) {
    startBattle();
    const Point places[] = {{135, 90}, {185, 93}, {234, 90}};
    // Five is more than there are places for, so it must show three stars; zero must show none.
    for (int won : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE("stars " + std::to_string(won));
        WinLayer* popup = showWin(won);
        std::vector<platform::Sprite*> shown = stars(popup);
        ASSERT_EQ(shown.size(), std::size_t(std::min(won, 3)));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->getPosition(), places[i]);
            // The stars exist from the start but are hidden, as they light up one by one after the
            // drop.
            EXPECT_FALSE(shown[i]->isVisible());
        }
        // Clears the tag for the next round, whose popup is added under the same one.
        popup->removeFromParent();
    }
}

TEST_F(WinLayerTest, StarsLightUpAQuarterSecondApartAfterTheDrop) {
    startBattle();
    std::vector<platform::Sprite*> shown = stars(showWin(3));
    ASSERT_EQ(shown.size(), 3u);
    int frame = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("star " + std::to_string(i));
        // At 60 frames a second the stars light at frames 48, 63 and 78.
        int lights = 48 + 15 * i; // 0.8 s + 0.25 s per star
        // Stops one frame before the star is due. For the second one that is 63 - 1 - 48 = 14
        // frames, so the light is pinned to a single frame.
        stepFrames(lights - 1 - frame);
        EXPECT_FALSE(shown[std::size_t(i)]->isVisible());
        stepFrames(1);
        EXPECT_TRUE(shown[std::size_t(i)]->isVisible());
        frame = lights;
    }
    // The last star swells to 1.5 in 0.2 s and settles back to 1 in 0.1 s more.
    stepFrames(12);
    // Twelve frames after the last star lit, at the peak of its swelling.
    EXPECT_NEAR(shown[2]->getScale(), 1.5f, 1e-4);
    stepFrames(6);
    EXPECT_FLOAT_EQ(shown[2]->getScale(), 1.0f);
    // The first star lit 48 frames earlier, so it must have settled long ago and not have been
    // left swollen.
    EXPECT_FLOAT_EQ(shown[0]->getScale(), 1.0f);
}

TEST_F(WinLayerTest, DropsInWithTheWinSoundOverTheTurningLight) {
    startBattle();
    // Drops the sounds of the battle's start, so the win sound must be the one entry left.
    audio().clear();
    // The fanfare is the battle's, heard as its model announces the win.
    game()->gameWin();
    auto* popup = dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/win.mp3"});
    EXPECT_EQ(popup->getTouchPriority(), -128);
    // Read before a frame is stepped, while the panel still waits at the top of its drop.
    EXPECT_EQ(popup->getPanel()->getPosition(), Point(480, 960));
    stepFrames(12);
    Point panel;
    popup->getPosition(panel);
    EXPECT_EQ(panel, Point(480, 370));

    ASSERT_NE(menu(popup), nullptr);
    EXPECT_EQ(menu(popup)->getZOrder(), -1);
    EXPECT_EQ(button(popup, 0)->getPosition(), Point(250, kEndPanelHeight * -0.07f));
    EXPECT_EQ(button(popup, 1)->getPosition(), Point(250, kEndPanelHeight * -0.31f));

    platform::Texture* lightPicture =
        platform::TextureCache::shared().textureForKey("data/imgs/warlight.png");
    platform::Sprite* light = nullptr;
    for (const auto& child : popup->getPanel()->getChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
        if (sprite && sprite->getTexture() == lightPicture) {
            light = sprite;
        }
    }
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getZOrder(), -1);
    EXPECT_EQ(light->getPosition(), Point(250, 210));
    // With the 12 frames of the drop these make 240, or 4 s. The light has turned 90 degrees by
    // then, so it turns 22.5 a second and began when the popup appeared.
    stepFrames(228); // 4 s in all
    EXPECT_NEAR(light->getRotation(), 90, 1e-3);
}

TEST_F(WinLayerTest, ContinueStoresTheResultAgainAndReturnsToTheWorldMap) {
    startBattle({.id = "3", .lv = "2", .lives = "20", .enemys = "1-1-0"});
    // Calls the single wave and kills it, so the battle ends by its own rules and the controller
    // makes the popup looked up next.
    game()->attack(1);
    killWave();
    auto* popup = dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    // The win itself has stored three stars already. Without this check, the reset below could
    // hide that the first store never happened.
    ASSERT_EQ(progress->getLevelComplete(3, LevelLvNormal), 3);
    // Forget the first store, so that only the button can bring the result back.
    progress->setLevelComplete(3, LevelLvNormal, 0);

    stepSeconds(0.3);
    audio().clear();
    tap(onScreen(button(popup, 0)));
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/okbackTouch.mp3"});
    // The value was 0 before the tap, so the 3 comes from the button, with the stars of this win.
    EXPECT_EQ(progress->getLevelComplete(3, LevelLvNormal), 3);
    platform::Scene* shown = sceneAfterAFrame();
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMapScene*>(shown->getChildren()[0].get()), nullptr);
}

TEST_F(WinLayerTest, ReplayStartsTheSameLevelAgain) {
    startBattle({.id = "3", .lv = "2", .enemys = "1-1-0"});
    GameBLL* first = game();
    // Keeps the record alive across the change of battle, for the comparison of addresses below.
    platform::RefPtr<LevelDataDef> level = first->getlevel();
    game()->attack(1);
    killWave();
    auto* popup = dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    stepSeconds(0.3);
    tap(onScreen(button(popup, 1)));
    ASSERT_NE(game(), first);
    EXPECT_EQ(game()->getlevel(), level.get());
    EXPECT_EQ(sceneAfterAFrame(), hud()->getParent());
    // The new battle is at its first wave again, though one had been called and killed before.
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
}

TEST_F(WinLayerTest, TheNextLevelIsOfferedOnceOpenForEveryLevelButTheLast) {
    startBattle();
    WinLayer* closed = showWin(1);
    // Level 1 has no stored win yet, so having a next level is not enough to offer it.
    closed->setLevel(levelRecord({.id = "1"}));
    EXPECT_FALSE(closed->getNextLevelButton()->isVisible()) << "level 2 is not open yet";
    closed->removeFromParent();
    for (int level = 1; level <= 11; ++level) { // each win opens the next level
        LevelDataDef* won = levelRecord({.id = std::to_string(level)});
        // The stars go into the record before it is saved, since saving takes the record as it
        // stands.
        won->setLevelStar(platform::String::create("1"));
        LevelBLL::sharedLevelBLL()->saveLevelInfo(won);
    }
    // Level 11 leads to 12, which the loop above opened. Level 12 is the last one, and "0" and an
    // empty id name no level that could have a next.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"11", true}, {"12", false}, {"0", false}, {"", false}};
    for (const auto& [id, offered] : cases) {
        SCOPED_TRACE(id);
        WinLayer* popup = showWin(1);
        // The popup cannot know the next level before setLevel(), so the button starts out hidden,
        // even with the levels open.
        EXPECT_FALSE(popup->getNextLevelButton()->isVisible()) << "no record yet";
        popup->setLevel(levelRecord({.id = id}));
        EXPECT_EQ(popup->getNextLevelButton()->isVisible(), offered);
        popup->removeFromParent();
    }
}

TEST_F(WinLayerTest, NextLevelStoresTheResultAndOpensTheNextLevelsPopupOnTheMap) {
    // The map has to load level 2 to show its popup, so the test supplies a file for it.
    writeLevelFile(2, {.id = "2"});
    startBattle({.id = "1", .lv = "2", .lives = "20", .enemys = "1-1-0"});
    game()->attack(1);
    killWave();
    auto* popup = dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    // Forgets what the win has stored, so the 3 read after the tap shows that this button stores
    // as well.
    progress->setLevelComplete(1, LevelLvNormal, 0); // only the button may bring it back
    stepSeconds(0.3);
    audio().clear();
    tap(onScreen(popup->getNextLevelButton()));
    ASSERT_FALSE(effectFiles().empty());
    // Looks at the first sound alone, so further sounds from the map and its popup do not matter
    // here.
    EXPECT_EQ(effectFiles()[0], "data/geffect/okbackTouch.mp3");
    EXPECT_EQ(progress->getLevelComplete(1, LevelLvNormal), 3);
    platform::Scene* shown = sceneAfterAFrame();
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    auto* map = dynamic_cast<MainMapScene*>(shown->getChildren()[0].get());
    ASSERT_NE(map, nullptr);
    auto* info = dynamic_cast<LevelInfoLayer*>(map->getChildByTag(MainMapScene::kLevelInfoTag));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->getLevel(), nullptr);
    // The battle was level 1, so the popup on the map must be for level 2.
    EXPECT_EQ(info->getLevel()->getLevelID()->getString(), "2");
}

TEST_F(WinLayerTest, ShowsTheBattlesGoldBarsAndTogglesItsStatistics) {
    startBattle({.lives = "20", .enemys = "1-1-0"});
    // Both drops are reported before the wave is killed, because the popup appears with the win
    // and shows their sum: 2 + 3 gives "+5".
    game()->model().goldBarsDropped(2);
    game()->model().goldBarsDropped(3);
    game()->attack(1);
    killWave();
    auto* popup = dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getGoldBarsLabel()->getString(), "+5");
    ASSERT_NE(popup->getStatsPanel(), nullptr);
    // The statistics exist from the beginning but stay hidden until their button is pressed.
    EXPECT_FALSE(popup->getStatsPanel()->isVisible());
    stepSeconds(0.3);
    tap(onScreen(popup->getStatsButton()));
    EXPECT_TRUE(popup->getStatsPanel()->isVisible());
    // The second press hides the same panel again, so the button toggles and does not just open.
    tap(onScreen(popup->getStatsButton()));
    EXPECT_FALSE(popup->getStatsPanel()->isVisible());
}

} // namespace
} // namespace battle_test
