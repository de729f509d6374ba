#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tutorial/PopGuideLayer.h"
#include "PlacementFixture.h"
#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace battle_test {
namespace {

using platform::Point;

// Level 1 on easy (20 lives, 450 in battle money, five waves), started as `--battle 1`
// starts it and played only by touches through the touch dispatch: towers are built and
// upgraded by tapping their tiles and the popups' buttons, the first wave is started with
// the start button, the speed with the speed button.
class PlayLevelTest : public ContentPlacementTest {
protected:
    // Arrow towers along the first straight of the road, all in the first view; (3, 4) is
    // the tile the tutorial builds on.
    static constexpr Tile kDefence[] = {{3, 4}, {3, 2}, {1, 2}, {5, 2}};
    static constexpr int kArrowPrice = 100;
    // Far more than the level needs; the battle is played frame by frame at the fixed step.
    static constexpr int kMostSeconds = 400;
    static constexpr int kMostSoakSeconds = 1200;

    platform::Node* endPopup() const { return hud()->getChildByTag(GameBLL::kEndPopupTag); }
    PopGuideLayer* tutorial() const {
        return dynamic_cast<PopGuideLayer*>(hud()->getChildByTag(GameBLL::kGuideTag));
    }

    // Touches where the tutorial asks for them until it has started the first wave and gone:
    // anywhere on the explanation pages, the square on the hands-on page (it builds and
    // upgrades the tower on (3, 4) through the popups), the window over the start button last.
    void followTheTutorial() {
        for (int frame = 0; frame < 120 * 60; ++frame) {
            PopGuideLayer* guide = tutorial();
            if (!guide) {
                return;
            }
            if (guide->isAccepting()) {
                switch (guide->getPage()) {
                case PopGuideLayer::kTowerPage: {
                    bool onTile = guide->getStep() == 2 || guide->getStep() == 4;
                    tap(onTile ? Point(PopGuideLayer::kTileX, PopGuideLayer::kTileY)
                               : Point(PopGuideLayer::kButtonX, PopGuideLayer::kButtonY));
                    break;
                }
                case PopGuideLayer::kWarPage:
                    tap(guide->getWindow() ? guide->getWindow()->getPosition()
                                           : screenCentreOf(hud()->getStartButton()));
                    break;
                default:
                    tap(Point(480, 320));
                    break;
                }
            }
            stepFrames(1);
        }
        FAIL() << "the tutorial did not end";
    }

    // What a player does when the money allows: a tower on the next free tile of the line, or
    // else an upgrade of the first tower that can take one.
    void spendTheMoney() {
        for (Tile tile : kDefence) {
            if (towerOn(tile)) {
                continue;
            }
            if (mapLayer()->getCurrMoney() >= kArrowPrice) {
                auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(tile));
                ASSERT_NE(popup, nullptr);
                tapNode(popup->getTowerButton(1));
                ASSERT_NE(towerOn(tile), nullptr);
            }
            return;
        }
        for (Tile tile : kDefence) {
            MyEntity* tower = towerOn(tile);
            if (tower->isBusy() || tower->isTopLevel() ||
                mapLayer()->getCurrMoney() < tower->getUpPrice()) {
                continue;
            }
            auto* popup = dynamic_cast<PopUpLayer*>(openPopupOn(tile));
            ASSERT_NE(popup, nullptr);
            int level = tower->getCurrLevel();
            tapNode(popup->getUpgradeButton());
            ASSERT_EQ(tower->getCurrLevel(), level + 1);
            return;
        }
    }

    // Runs the battle a second at a time until the win or lose popup opens.
    void playUntilTheEnd(bool spending) {
        for (int second = 0; second < kMostSeconds && !endPopup(); ++second) {
            stepSeconds(1);
            if (spending) {
                spendTheMoney();
            }
        }
    }

    // Arrow towers on the map's building tiles nearest the end of the road, as far as the money
    // goes (no more than `most` in all): enemies that get through leave the map with arrows
    // still flying at them.
    void buildArrowTowers(std::size_t most) {
        std::size_t built = game()->getmys()->count();
        Point end = game()->getlevel()->getMapEndPos()->pointValue();
        std::vector<Tile> tiles = buildingTiles();
        auto distance = [&](Tile tile) {
            return std::abs(float(tile.column) - end.x) + std::abs(float(tile.row) - end.y);
        };
        std::stable_sort(tiles.begin(), tiles.end(),
                         [&](Tile a, Tile b) { return distance(a) < distance(b); });
        for (Tile tile : tiles) {
            if (built >= most || mapLayer()->getCurrMoney() < kArrowPrice || endPopup()) {
                return;
            }
            if (towerOn(tile)) {
                continue;
            }
            // As a player would: not where the tile lies under a HUD button or off the screen.
            bringIntoView(tile);
            auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(tile));
            if (!popup) {
                continue; // the map could not bring it out from under the HUD's buttons
            }
            tapNode(popup->getTowerButton(1));
            built += towerOn(tile) ? 1 : 0;
        }
    }

    // Objects kept between battles that are no leak: one per entry of the progress save and
    // of the settings store, which wins add to.
    std::size_t progressEntries() const {
        std::size_t entries = 0;
        for (const char* file : {"kLevelData.plist", "settings.plist"}) {
            if (platform::Dictionary* save =
                    platform::PropertyList::readDictionary(saveFolder().file(file))) {
                entries += save->count();
            }
        }
        platform::AutoreleasePool::shared().drain();
        return entries;
    }

    // The stars stored for the level and difficulty in the save file, if any.
    std::optional<std::string> savedStars(int level, int difficulty) const {
        platform::Dictionary* save =
            platform::PropertyList::readDictionary(saveFolder().file("kLevelData.plist"));
        platform::String* stars =
            save
                ? save->valueForKey("L-" + std::to_string(level) + "-" + std::to_string(difficulty))
                : nullptr;
        return stars ? std::optional<std::string>(stars->getString()) : std::nullopt;
    }
};

TEST_F(PlayLevelTest, LevelOneOnEasyIsWonWithTowersBuiltAndUpgradedByTouch) {
    ASSERT_NE(startBattle(1, 1), nullptr);
    ASSERT_EQ(mapLayer()->getCurrMoney(), 450);
    followTheTutorial();
    for (std::size_t i = 0; i < std::size(kDefence); ++i) {
        spendTheMoney();
    }
    // Four towers from the 450, or the tutorial's upgraded tower and two more.
    ASSERT_GE(game()->getmys()->count(), std::size(kDefence) - 1);
    if (hud()->getStartButton()->isVisible()) {
        tapNode(hud()->getStartButton());
    }
    ASSERT_FALSE(hud()->getStartButton()->isVisible());
    ASSERT_FALSE(game()->getenemys()->empty()) << "the first wave is on its way";

    playUntilTheEnd(true);
    auto* win = dynamic_cast<WinLayer*>(endPopup());
    ASSERT_NE(win, nullptr) << "lives " << mapLayer()->getCurrLive() << ", wave "
                            << mapLayer()->getCurrAttackNum();
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), mapLayer()->getMaxAttackNum());
    int upgrades = 0;
    for (Tile tile : kDefence) {
        upgrades += towerOn(tile)->getCurrLevel() - 1;
    }
    EXPECT_GT(upgrades, 0) << "the money earned went into upgrades";

    const int lives = mapLayer()->getCurrLive();
    ASSERT_GE(lives, 14) << "a defended level keeps (nearly) all its lives";
    EXPECT_EQ(savedStars(1, 1), "3");
    EXPECT_EQ(savedStars(1, 2), "0") << "normal is open now";
}

// What a first-time player does: follows the tutorial (one arrow tower, upgraded once), builds
// two more arrow towers on the first straight as the first wave walks in, and then only
// watches, at normal or at double speed.
class NewcomerTest : public PlayLevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NewcomerTest, LevelOneOnEasyIsWonWithTheTutorialsTowerAndTwoMore) {
    const bool doubleSpeed = GetParam();
    ASSERT_NE(startBattle(1, 1), nullptr);
    followTheTutorial();
    if (doubleSpeed) {
        tapNode(hud()->getSpeedButton());
        ASSERT_FLOAT_EQ(game()->getGameSpeed(), 2.0f);
    }
    for (Tile tile : {kDefence[1], kDefence[2]}) {
        auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(tile));
        ASSERT_NE(popup, nullptr);
        tapNode(popup->getTowerButton(1));
        ASSERT_NE(towerOn(tile), nullptr) << "an arrow tower fits the money left";
    }
    ASSERT_EQ(game()->getmys()->count(), 3u);

    playUntilTheEnd(false);
    EXPECT_NE(dynamic_cast<WinLayer*>(endPopup()), nullptr)
        << "lives " << mapLayer()->getCurrLive() << ", wave " << mapLayer()->getCurrAttackNum();
    EXPECT_GE(mapLayer()->getCurrLive(), 7) << "won with two stars or more";
}

INSTANTIATE_TEST_SUITE_P(AtEitherSpeed, NewcomerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DoubleSpeed" : "NormalSpeed";
                         });

// Level 2 on easy (no tutorial there): the start button and double speed, then nothing.
TEST_F(PlayLevelTest, ALevelIsLostWhenNothingIsBuilt) {
    ASSERT_NE(startBattle(2, 1), nullptr);
    ASSERT_EQ(tutorial(), nullptr);
    tapNode(hud()->getStartButton());
    ASSERT_FALSE(game()->getenemys()->empty());
    tapNode(hud()->getSpeedButton());
    ASSERT_FLOAT_EQ(game()->getGameSpeed(), 2.0f);

    playUntilTheEnd(false);
    ASSERT_NE(dynamic_cast<PopLoseLayer*>(endPopup()), nullptr);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_EQ(mapLayer()->getCurrLive(), 0);
    EXPECT_EQ(hud()->getLivesLabel()->getString(), "0");
    EXPECT_EQ(savedStars(2, 1), std::nullopt) << "a lost battle stores no stars";
}

// A soak (about a minute; the sanitizer preset leaves it out): every level on every difficulty,
// one after the other in one process, each left through the
// router as a player leaves it. Easy comes first for all twelve levels, so that every picture,
// armature and sound the levels use is loaded before the count is taken; after that, what is
// alive once a battle is left may grow only by the progress the wins store. Arrow towers are
// built as the money allows, so arrows are in flight when enemies reach the end.
TEST_F(PlayLevelTest, SoakThirtySixBattlesInOneProcessLeaveNothingBehind) {
    constexpr std::size_t kMostTowers = 6;
    std::optional<std::size_t> baseline;
    int won = 0;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " on difficulty " +
                         std::to_string(difficulty));
            ASSERT_NE(startBattle(level, difficulty), nullptr);
            if (tutorial()) {
                followTheTutorial();
            }
            buildArrowTowers(kMostTowers);
            if (hud()->getStartButton()->isVisible()) {
                tapNode(hud()->getStartButton());
            }
            // The longest levels, with few towers, take over eight minutes.
            for (int second = 0; second < kMostSoakSeconds && !endPopup(); ++second) {
                stepSeconds(1);
                if (second % 5 == 0) {
                    buildArrowTowers(kMostTowers);
                }
            }
            ASSERT_NE(endPopup(), nullptr)
                << "the battle did not end: wave " << mapLayer()->getCurrAttackNum() << " of "
                << mapLayer()->getMaxAttackNum() << ", " << game()->getenemys()->count()
                << " enemies, start button " << hud()->getStartButton()->isVisible() << ", builder "
                << (builderWindow() != nullptr);
            if (dynamic_cast<WinLayer*>(endPopup())) {
                ++won;
                KoSystem::sharedKoSystem()->sendEvent(kEventLevelFinished, game()->getlevel());
            } else {
                KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
            }
            stepFrames(2);
            // Off the world map (whose stars and roads follow the progress) onto an empty stage,
            // and the router's last battle, which it keeps until the next one, let go.
            platform::Director::getInstance()->replaceScene(platform::Scene::create());
            stepFrames(2);
            KoSystem::sharedKoSystem()->setgameBLL(nullptr);
            platform::AutoreleasePool::shared().drain();
            const std::size_t entries = progressEntries();
            const std::size_t kept = platform::Ref::liveObjectCount() - entries;
            if (difficulty == 1 && level == 12) {
                baseline = kept;
            } else if (baseline) {
                EXPECT_EQ(kept, *baseline) << entries << " progress entries";
            }
        }
    }
    EXPECT_GT(won, 0);
}

} // namespace
} // namespace battle_test
