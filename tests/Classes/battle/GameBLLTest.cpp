#include <algorithm>
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

using platform::Point;

namespace battle_test {
namespace {

using GameBLLTest = BattleTest;

// Each tower that may take part attacks, once per frame, the first enemy in list order that
// is alive, on its way and acceptable to it.
TEST_F(GameBLLTest, EachReadyTowerAttacksTheFirstAcceptableEnemyOnItsWay) {
    startBattle({.enemys = "1-4-0"});
    TestTower* first = addTower(Point(200, 200));
    TestTower* second = addTower(Point(400, 200));
    TestTower* resting = addTower(Point(600, 200));
    resting->setIsCollision(false);
    game()->attack(1);
    std::vector<EnemyEntity*> wave = enemies();
    ASSERT_EQ(wave.size(), 4u);
    first->allowed = {wave[0], wave[1], wave[2], wave[3]};
    second->allowed = {wave[3]};
    resting->allowed = {wave[0], wave[1], wave[2], wave[3]};

    // Nobody is on the way yet: the first enemy waits 0.09 s.
    stepFrames(1);
    EXPECT_TRUE(first->shots.empty());

    stepSeconds(0.25); // enemies 0 and 1 have come into view, 2 and 3 still wait
    first->shots.clear();
    stepFrames(1);
    ASSERT_EQ(first->shots.size(), 1u);
    EXPECT_EQ(first->shots[0].enemy, wave[0]);
    EXPECT_TRUE(second->shots.empty());

    stepSeconds(0.2);
    wave[0]->die(); // no longer collidable
    first->shots.clear();
    second->shots.clear();
    stepFrames(3);
    ASSERT_EQ(first->shots.size(), 3u);
    ASSERT_EQ(second->shots.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first->shots[i].enemy, wave[1]);
        EXPECT_EQ(second->shots[i].enemy, wave[3]);
        EXPECT_EQ(first->shots[i].frame, second->shots[i].frame);
    }
    EXPECT_LT(first->shots[0].frame, first->shots[1].frame);
    EXPECT_TRUE(resting->shots.empty());
}

// The scan of a ready tower walks the enemies on their way in list order and stops at the
// first it accepts; a reloading or busy tower is not offered any enemy.
TEST_F(GameBLLTest, TheScanStopsAtTheFirstAcceptableEnemyAndSkipsTowersNotReady) {
    startBattle({.enemys = "1-4-0"});
    TestTower* ready = addTower(Point(200, 200));
    TestTower* reloading = addTower(Point(400, 200));
    reloading->ready = false;
    game()->attack(1);
    std::vector<EnemyEntity*> wave = enemies();
    ASSERT_EQ(wave.size(), 4u);
    ready->allowed = {wave[1], wave[2]};
    reloading->allowed = {wave[0], wave[1], wave[2], wave[3]};
    stepSeconds(1.0); // all four are on their way
    ASSERT_TRUE(
        std::all_of(wave.begin(), wave.end(), [](EnemyEntity* e) { return e->getisBeginMove(); }));
    ready->asked.clear();
    ready->shots.clear();
    stepFrames(1);
    EXPECT_EQ(ready->asked, (std::vector<EnemyEntity*>{wave[0], wave[1]}));
    ASSERT_EQ(ready->shots.size(), 1u);
    EXPECT_EQ(ready->shots[0].enemy, wave[1]);
    EXPECT_TRUE(reloading->asked.empty());
    EXPECT_TRUE(reloading->shots.empty());

    reloading->ready = true;
    stepFrames(1);
    ASSERT_EQ(reloading->shots.size(), 1u);
    EXPECT_EQ(reloading->shots[0].enemy, wave[0]);
}

TEST_F(GameBLLTest, TheGameSpeedReachesEveryTowerAndTheLossStopsThem) {
    startBattle({.lives = "1", .enemys = "1-1-0"});
    TestTower* tower = addTower(Point(200, 200));
    game()->attack(1);
    game()->setFastForward();
    game()->setFastForward();
    game()->setFastForward();
    // The wave's launch, then each toggle.
    EXPECT_EQ(tower->speeds, (std::vector<float>{1.0f, 2.0f, 1.0f, 2.0f}));
    stepSeconds(2); // the enemy reaches the end and takes the only life
    ASSERT_NE(hud()->getChildByTag(GameBLL::kEndPopupTag), nullptr);
    EXPECT_EQ(tower->speeds.back(), 0.0f);
    EXPECT_EQ(game()->getGameSpeed(), 2.0f);
}

// Units are ordered by depth every frame, towers as well as enemies.
TEST_F(GameBLLTest, TowersAreOrderedByTheirHeightAndGetTheFrameStep) {
    startBattle();
    TestTower* tower = addTower(Point(300, 250.7f));
    stepFrames(2);
    EXPECT_EQ(tower->getZOrder(), 99749);
    EXPECT_EQ(tower->steps.size(), 2u);
    tower->setPosition(Point(300, 1000));
    stepFrames(1);
    EXPECT_EQ(tower->getZOrder(), 99000);
}

// Pausing freezes every timed action at once; the per-frame step still runs, with dt 0.
TEST_F(GameBLLTest, PauseFreezesTimedActionsButNotTheFrameStep) {
    startBattle();
    TestTower* tower = addTower(Point(300, 300));
    game()->attack(1);
    stepSeconds(0.5);
    EnemyEntity* enemy = enemies()[0];
    Point before = enemy->getPosition();

    game()->setGamePause(true);
    EXPECT_EQ(platform::Director::getInstance()->getScheduler()->getTimeScale(), 0.0f);
    tower->steps.clear();
    stepSeconds(1);
    EXPECT_EQ(enemy->getPosition(), before);
    ASSERT_EQ(tower->steps.size(), 60u);
    EXPECT_EQ(tower->steps.back(), 0.0f);

    game()->setGamePause(false);
    EXPECT_EQ(platform::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    stepSeconds(0.2);
    EXPECT_NE(enemy->getPosition(), before);
    EXPECT_GT(tower->steps.back(), 0.0f);
}

TEST_F(GameBLLTest, BrokenPreconditionsAreReportedAndChangeNothing) {
    startBattle();
    capturedLog().clear();
    game()->attack(0);
    game()->enemyEventHander(nullptr, GameBLL::kEnemyDied);
    game()->enemyEventHander(platform::String::create("not an enemy"), GameBLL::kEnemyDied);
    game()->getmys()->addObject(platform::String::create("not a tower"));
    stepFrames(1);
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"attackID must >0", "EnemyEntity not null",
                                        "EnemyEntity not null", "enemys not NULL"}));
    bool sourced = false;
    for (const std::string& line : capturedLog().errorLines()) {
        sourced = sourced || line.find("Classes/GameBLL function:attack") == 0;
    }
    EXPECT_TRUE(sourced);
    EXPECT_EQ(mapLayer()->getCurrLive(), 10);

    platform::RefPtr<GameBLL> bare = GameBLL::create();
    capturedLog().clear();
    bare->attack(1);
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"m_level not NULL"});
}

// A replay is a fresh battle on the same record; the level-finished event stores the result
// of a win again without changing it.
TEST_F(GameBLLTest, ReplayAndLevelFinishedGoThroughTheRouter) {
    startBattle({.id = "3", .lv = "2", .lives = "20", .enemys = "1-1-0"});
    GameBLL* first = game();
    LevelDataDef* level = first->getlevel();
    game()->attack(1);
    mapLayer()->setCurrLive(8);
    addTower(Point(10, 10));

    platform::RefPtr<GameUILayer> oldHud = hud();
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
    // Until the next frame the old scene is still on stage; its HUD no longer reaches the
    // controller that is gone.
    EXPECT_EQ(oldHud->getgamebll(), nullptr);
    tap(Point(700, 300));
    tapNode(oldHud->getSpeedButton());
    stepFrames(1);
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game(), first);
    EXPECT_EQ(game()->getlevel(), level);
    EXPECT_EQ(game()->getlevel()->getLevelLv()->getString(), "2");
    EXPECT_EQ(mapLayer()->getCurrLive(), 20);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_TRUE(game()->getenemys()->empty());
    EXPECT_TRUE(hud()->getStartButton()->isVisible());
    EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), hud()->getParent());

    game()->attack(1);
    mapLayer()->setCurrLive(15);
    killWave();
    ASSERT_NE(hud()->getChildByTag(GameBLL::kEndPopupTag), nullptr);
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    EXPECT_EQ(progress->getLevelComplete(3, LevelLvNormal), 3);
    EXPECT_EQ(progress->getLevelComplete(3, LevelLvHard), 0);
    KoSystem::sharedKoSystem()->sendEvent(kEventLevelFinished, game()->getlevel());
    EXPECT_EQ(progress->getLevelComplete(3, LevelLvNormal), 3);
    EXPECT_EQ(progress->getMaxLevelLv(3), 3);
}

} // namespace
} // namespace battle_test
