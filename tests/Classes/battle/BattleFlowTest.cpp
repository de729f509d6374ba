#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/map/MapBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/action/Action.h"
#include "platform/armature/Armature.h"
#include "platform/core/Array.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

using BattleFlowTest = BattleTest;

platform::Action* walkOf(EnemyEntity* enemy) {
    return enemy->getArmature()->getActionByTag(EnemyEntity::kWalkActionTag);
}

// The battle event puts the level's map and counters on stage, with the view on the start
// tile, the markers in place and the level's music, and waits for the start button.
TEST_F(BattleFlowTest, BattleEventShowsTheLevelAndWaitsForTheStartButton) {
    GameBLL* battle =
        startBattle({.id = "3", .lives = "10", .money = "200", .enemys = "1-2-0|1-1-0|1-3-0"});
    ASSERT_NE(battle, nullptr);
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getChildren()[0].get(), mapLayer());
    EXPECT_EQ(scene->getChildren()[1].get(), hud());
    EXPECT_EQ(hud()->getgamebll(), battle);

    EXPECT_EQ(mapLayer()->getCurrLive(), 10);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200);
    EXPECT_EQ(mapLayer()->getMaxAttackNum(), 3);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
    EXPECT_EQ(hud()->getLivesLabel()->getString(), "10");
    EXPECT_EQ(hud()->getMoneyLabel()->getString(), "200");
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "1/3");
    EXPECT_GT(hud()->getWaveLabel()->numberOfRunningActions(), 0u);
    EXPECT_GT(hud()->getWaveIcon()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(hud()->getStartButton()->isVisible());
    EXPECT_TRUE(battle->getenemys()->empty());
    EXPECT_EQ(battle->getEnemyData(), nullptr);

    EXPECT_EQ(MapBLL::sharedMapBLL()->gettileMap(), map());
    // The start tile's centre (64, 448) is brought as near the middle as the map allows.
    EXPECT_EQ(map()->getPosition(), Point(0, -128));
    EXPECT_EQ(mapLayer()->getMapBeginPos(), Point(64, 448));
    platform::Node* marker = map()->getChildByTag(GameLayer::kStartMarkerTag);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker, mapLayer()->getStartMarker());
    EXPECT_EQ(marker->getZOrder(), GameLayer::kStartMarkerZOrder);
    EXPECT_EQ(marker->getPosition(), Point(64, 448));
    EXPECT_EQ(marker->getRotation(), 90); // the path's first step goes right
    EXPECT_TRUE(marker->isVisible());
    platform::Node* endIcon = map()->getChildByTag(GameLayer::kEndIconTag);
    ASSERT_NE(endIcon, nullptr);
    EXPECT_EQ(endIcon->getPosition(), Point(1216, 192));
    platform::Node* circle = map()->getChildByTag(GameLayer::kRangeCircleTag);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getZOrder(), GameLayer::kRangeCircleZOrder);
    EXPECT_FALSE(circle->isVisible());
    EXPECT_EQ(audio().currentMusic(), "data/music/gamebg1.mp3");
    EXPECT_TRUE(capturedLog().contains("firstPos:[64.000000,448.000000]-2[192.000000,448.000000]"));
}

TEST_F(BattleFlowTest, OddLevelsPlayTheFirstTrackAndEvenLevelsTheSecond) {
    for (const auto& [id, track] :
         {std::pair{"3", "data/music/gamebg1.mp3"}, std::pair{"4", "data/music/gamebg2.mp3"},
          std::pair{"11", "data/music/gamebg1.mp3"}}) {
        startBattle({.id = id});
        EXPECT_EQ(audio().currentMusic(), track) << "level " << id;
    }
}

// The start button launches wave 1 and goes; each enemy waits 0.9375 x its own "Speed"
// seconds after the one before it.
TEST_F(BattleFlowTest, StartButtonLaunchesTheFirstWaveWithGrowingDelays) {
    writeEnemy(2, {.speed = "2"});
    writeEnemy(3, {.speed = "4"});
    startBattle({.enemys = "2-1-0,3-1-0|1-1-0"});
    tapNode(hud()->getStartButton());

    EXPECT_FALSE(hud()->getStartButton()->isVisible());
    EXPECT_FALSE(mapLayer()->getStartMarker()->isVisible());
    ASSERT_FALSE(audio().effectStarts().empty());
    EXPECT_EQ(audio().effectStarts().back().file, "data/geffect/19.wav");
    ASSERT_NE(game()->getEnemyData(), nullptr);
    EXPECT_EQ(game()->getEnemyData()->count(), 2u);
    ASSERT_NE(game()->getEnemyPath(), nullptr);
    EXPECT_EQ(game()->getEnemyPath()->count(), static_cast<std::size_t>(kPathPoints));

    std::vector<EnemyEntity*> wave = enemies();
    ASSERT_EQ(wave.size(), 2u);
    for (EnemyEntity* enemy : wave) {
        EXPECT_EQ(enemy->getParent(), map());
        EXPECT_FALSE(enemy->getIsVisiable());
        EXPECT_FALSE(enemy->getisBeginMove());
        EXPECT_EQ(enemy->getMaxHp(), 100); // normal difficulty leaves hit points alone
    }
    int framesRun = 0;
    auto runUntil = [&](double seconds) {
        while (framesRun * kFrameStep < seconds) {
            stepFrames(1);
            ++framesRun;
        }
    };
    for (const auto& [enemy, startsAt] : {std::pair{wave[0], 1.875}, std::pair{wave[1], 5.625}}) {
        runUntil(startsAt - 0.03);
        EXPECT_FALSE(enemy->getisBeginMove()) << startsAt;
        EXPECT_FALSE(enemy->getIsVisiable()) << startsAt;
        runUntil(startsAt + 0.03);
        EXPECT_TRUE(enemy->getisBeginMove()) << startsAt;
        EXPECT_TRUE(enemy->getIsVisiable()) << startsAt;
    }
}

TEST_F(BattleFlowTest, EnemiesGetTheBattlesDifficulty) {
    for (const auto& [lv, hp] : {std::pair{"1", 80.0f}, std::pair{"3", 120.0f}}) {
        startBattle({.id = "5", .lv = lv});
        game()->attack(1);
        ASSERT_FALSE(enemies().empty());
        EXPECT_FLOAT_EQ(enemies()[0]->getMaxHp(), hp) << "difficulty " << lv;
    }
}

// When the running wave's last enemy leaves the list, the next wave is launched in that
// same call, and the HUD shows its number.
TEST_F(BattleFlowTest, WavesChainInTheCallThatEmptiesTheRunningWave) {
    startBattle({.money = "200", .enemys = "1-2-0|1-1-0|1-3-0"});
    tapNode(hud()->getStartButton());
    killWave();

    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "2/3");
    EXPECT_GT(hud()->getWaveLabel()->numberOfRunningActions(), 0u);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 220);
    EXPECT_EQ(hud()->getMoneyLabel()->getString(), "220");
    ASSERT_EQ(enemies().size(), 1u);

    platform::RefPtr<EnemyEntity> last = enemies()[0];
    game()->enemyEventHander(last.get(), GameBLL::kEnemyDied);
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 3);
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "3/3");
    EXPECT_EQ(enemies().size(), 3u);
    for (EnemyEntity* enemy : enemies()) {
        EXPECT_EQ(enemy->getParent(), map());
    }
}

// Every enemy that reaches the end costs a life and flashes the map; below one life the lose
// popup opens and the enemy that took the last life stays where it is.
TEST_F(BattleFlowTest, EnemiesAtTheEndCostLivesAndTheLastLifeLosesTheBattle) {
    startBattle({.lives = "3", .enemys = "1-2-0|1-2-0"});
    tapNode(hud()->getStartButton());
    std::vector<EnemyEntity*> wave = enemies();
    std::vector<platform::RefPtr<EnemyEntity>> first(wave.begin(), wave.end());
    stepSeconds(1.45); // twelve steps of 0.1 s after delays of 0.09 and 0.19 s

    EXPECT_EQ(mapLayer()->getCurrLive(), 1);
    EXPECT_EQ(hud()->getLivesLabel()->getString(), "1");
    for (const auto& enemy : first) {
        EXPECT_EQ(enemy->getParent(), nullptr);
        EXPECT_FALSE(enemy->getIsVisiable());
        // Off the running wave and out of the model, it keeps its state for a late shot.
        EXPECT_FALSE(enemy->standsIn(game()->model()));
        EXPECT_GT(enemy->getCurrHp(), 0);
        EXPECT_TRUE(enemy->getIsCollision());
    }
    EXPECT_GT(mapLayer()->getFlashLayer()->numberOfRunningActions(), 0u);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    ASSERT_EQ(enemies().size(), 2u);
    ASSERT_EQ(game()->model().enemies().size(), 2u) << "the model holds the running wave";
    EXPECT_EQ(game()->model().enemies()[0].id, enemies()[0]->getEnemyId());
    EXPECT_EQ(hud()->getChildByTag(GameBLL::kEndPopupTag), nullptr);

    std::vector<EnemyEntity*> second = enemies();
    stepSeconds(1.29); // the first of them arrives, the other is a step behind
    EXPECT_EQ(mapLayer()->getCurrLive(), 0);
    EXPECT_EQ(hud()->getLivesLabel()->getString(), "0");
    platform::Node* popup = hud()->getChildByTag(GameBLL::kEndPopupTag);
    ASSERT_NE(dynamic_cast<PopLoseLayer*>(popup), nullptr);
    EXPECT_EQ(popup->getZOrder(), GameBLL::kEndPopupZOrder);
    EXPECT_EQ(enemies().size(), 2u);
    EXPECT_EQ(second[0]->getParent(), map());
    // Every unit stopped; the player's chosen speed is kept.
    EXPECT_EQ(second[1]->getArmature()->getAnimation()->getSpeedScale(), 0);
    ASSERT_NE(walkOf(second[1]), nullptr);
    EXPECT_EQ(second[1]->state().walk.speedFactor(), 0);
    EXPECT_EQ(game()->getGameSpeed(), 1.0f);
    Point stopped = second[1]->getPosition();
    stepSeconds(2);
    EXPECT_EQ(second[1]->getPosition(), stopped);
    EXPECT_EQ(mapLayer()->getCurrLive(), 0);
}

// A dying enemy drops 1 to 4 gold bars into the wallet exactly when the roll is below its
// rate, shown rising 110 points above it; the death pays its money once it is over.
TEST_F(BattleFlowTest, DeathsPayMoneyAndTheDropRollAddsGoldBars) {
    for (const char* rate : {"0", "1"}) {
        SCOPED_TRACE(std::string("rate ") + rate);
        writeEnemy(2, {.moneyDrop = "25", .dropRate = rate});
        startBattle({.money = "100", .enemys = "2-5-0|1-1-0"});
        game()->attack(1);
        stepSeconds(0.6); // all on their way
        const int walletBefore = PlayerBLL::sharePlayerBLL()->queryPlayerMoney();
        int shown = 0;
        for (EnemyEntity* enemy : enemies()) {
            std::size_t before = map()->getChildrenCount();
            Point above = enemy->getPosition() + Point(0, 110);
            enemy->die();
            stepFrames(1); // the drop starts on the map
            if (map()->getChildrenCount() == before) {
                continue;
            }
            platform::Node* gold = map()->getChildren().back().get();
            EXPECT_EQ(gold->getPosition(), above);
            auto* count = dynamic_cast<platform::LabelBMFont*>(gold->getChildByTag(10001));
            ASSERT_NE(count, nullptr);
            int bars = std::stoi(count->getString().substr(1));
            EXPECT_GE(bars, 1);
            EXPECT_LE(bars, 4);
            shown += bars;
        }
        const int gained = PlayerBLL::sharePlayerBLL()->queryPlayerMoney() - walletBefore;
        EXPECT_EQ(gained, shown);
        if (std::string(rate) == "0") {
            EXPECT_EQ(gained, 0);
        } else {
            EXPECT_GE(gained, 5);
            EXPECT_LE(gained, 20);
        }
        EXPECT_EQ(mapLayer()->getCurrMoney(), 100); // paid only when the death is over
        stepSeconds(2.1);
        EXPECT_EQ(mapLayer()->getCurrMoney(), 225);
        EXPECT_EQ(hud()->getMoneyLabel()->getString(), "225");
        EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    }
}

// The last wave's end wins: stars = lives / 7 + 1, at most 3, written into the record and
// stored in the level progress.
TEST_F(BattleFlowTest, WinningStoresStarsFromTheLivesLeft) {
    const struct {
        int lives;
        int stars;
    } cases[] = {{1, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {40, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        startBattle({.id = "3", .lv = "2", .enemys = "1-1-0"});
        game()->attack(1);
        mapLayer()->setCurrLive(c.lives);
        killWave();

        platform::Node* popup = hud()->getChildByTag(GameBLL::kEndPopupTag);
        ASSERT_NE(dynamic_cast<WinLayer*>(popup), nullptr);
        EXPECT_EQ(popup->getZOrder(), GameBLL::kEndPopupZOrder);
        ASSERT_NE(game()->getlevel()->getLevelStar(), nullptr);
        EXPECT_EQ(game()->getlevel()->getLevelStar()->getString(), std::to_string(c.stars));
        EXPECT_EQ(LevelBLL::sharedLevelBLL()->getLevelComplete(3, LevelLvNormal), c.stars);
        EXPECT_TRUE(game()->getenemys()->empty());
        EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
    }
}

// A wave without enemies would never report its end; it counts as over when it starts.
TEST_F(BattleFlowTest, AWaveWithoutEnemiesIsOverAtOnce) {
    startBattle({.enemys = "1-0-0|1-0-0|1-2-0"});
    game()->attack(1);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 3);
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "3/3");
    EXPECT_EQ(enemies().size(), 2u);

    startBattle({.enemys = "1-1-0|1-0-0"});
    game()->attack(1);
    killWave();
    EXPECT_NE(dynamic_cast<WinLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag)), nullptr);
}

// Depth follows the position on the map every frame: 100000 - y, truncated.
TEST_F(BattleFlowTest, EveryFrameOrdersEnemiesByTheirHeightOnTheMap) {
    startBattle({.enemys = "1-3-0"});
    game()->attack(1);
    stepSeconds(0.5);
    for (int frame = 0; frame < 20; ++frame) {
        // The step orders by where the units stand when it runs, before the frame's moves.
        std::vector<float> heights;
        for (EnemyEntity* enemy : enemies()) {
            heights.push_back(enemy->getPosition().y);
        }
        stepFrames(1);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            EXPECT_EQ(enemies()[i]->getZOrder(), static_cast<int>(100000.0f - heights[i]));
        }
    }
    // Lower enemies come later among the map's children, so they are drawn in front.
    float previousY = 1e9f;
    for (const auto& child : map()->getChildren()) {
        if (auto* enemy = dynamic_cast<EnemyEntity*>(child.get())) {
            EXPECT_LE(enemy->getPosition().y, previousY);
            previousY = enemy->getPosition().y;
        }
    }
}

} // namespace
} // namespace battle_test
