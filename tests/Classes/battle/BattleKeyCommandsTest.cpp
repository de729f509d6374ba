#include <gtest/gtest.h>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PlacementFixture.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/tower/MyEntity.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace battle_test {
namespace {

using platform::KeypadKey;

// The desktop's keys in a real battle, level 1 on normal (no tutorial): each key goes through
// the HUD's buttons and the rings to the battle's commands.
class BattleKeyCommandsTest : public ContentPlacementTest {
protected:
    static constexpr Tile kTile{3, 4};

    void SetUp() override {
        ContentPlacementTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(startBattle(1, 2), nullptr);
    }
    void press(KeypadKey key) {
        platform::Director::getInstance()->getKeypadDispatcher()->dispatchKey(key);
    }
    int money() const { return mapLayer()->getCurrMoney(); }
    float timeScale() const {
        return platform::Director::getInstance()->getScheduler()->getTimeScale();
    }
};

TEST_F(BattleKeyCommandsTest, SpacePauseAndSpeedPressTheHudsButtons) {
    press(KeypadKey::Space);
    EXPECT_TRUE(game()->wavesStarted());
    EXPECT_FALSE(game()->getenemys()->empty());
    const int wave = mapLayer()->getCurrAttackNum();
    press(KeypadKey::Space); // the wave is still entering: the button is away, nothing comes
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), wave);

    press(KeypadKey::F);
    EXPECT_FLOAT_EQ(game()->getGameSpeed(), 2.0f);
    press(KeypadKey::F);
    EXPECT_FLOAT_EQ(game()->getGameSpeed(), 1.0f);

    press(KeypadKey::P);
    ASSERT_NE(dynamic_cast<PopPauseLayer*>(hud()->getChildByTag(GameUILayer::kPauseTag)), nullptr);
    stepSeconds(PopPauseLayer::kDropSeconds + 0.1);
    EXPECT_EQ(timeScale(), 0.0f);
    press(KeypadKey::F); // paused: only P works
    EXPECT_FLOAT_EQ(game()->getGameSpeed(), 1.0f);
    press(KeypadKey::P);
    stepFrames(1);
    EXPECT_EQ(hud()->getChildByTag(GameUILayer::kPauseTag), nullptr);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(BattleKeyCommandsTest, DigitsBuildAndUSAndTWorkTheUpgradeRing) {
    mapLayer()->setCurrMoney(1000);
    press(KeypadKey::Digit2); // no ring open: nothing
    EXPECT_EQ(money(), 1000);

    ASSERT_NE(dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile)), nullptr);
    press(KeypadKey::U); // not a build ring's key
    ASSERT_NE(builderWindow(), nullptr);
    press(KeypadKey::Digit1);
    EXPECT_EQ(builderWindow(), nullptr);
    MyEntity* tower = towerOn(kTile);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(money(), 900);
    for (int frame = 0; frame < 600 && tower->isBusy(); ++frame) {
        stepFrames(1);
    }

    ASSERT_NE(dynamic_cast<PopUpLayer*>(openPopupOn(kTile)), nullptr);
    const TargetChoice first = tower->getTargetChoice();
    press(KeypadKey::T); // the ring stays open, so that T steps on
    EXPECT_NE(tower->getTargetChoice(), first);
    ASSERT_NE(builderWindow(), nullptr);
    press(KeypadKey::Digit1); // not an upgrade ring's key
    press(KeypadKey::U);
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(money(), 820);
    for (int frame = 0; frame < 600 && tower->isBusy(); ++frame) {
        stepFrames(1);
    }
    EXPECT_EQ(tower->getCurrLevel(), 2);

    ASSERT_NE(dynamic_cast<PopUpLayer*>(openPopupOn(kTile)), nullptr);
    press(KeypadKey::S);
    EXPECT_EQ(towerOn(kTile), nullptr);
    EXPECT_EQ(money(), 820 + 108);
}

} // namespace
} // namespace battle_test
