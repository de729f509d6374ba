#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/nextwave/EntryRing.h"
#include "Classes/nextwave/NextWavePanel.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"

namespace battle_test {
namespace {

// Three waves of enemies that enter a tenth of a second apart; 5 battle money for each enemy
// still on the map when the next wave is called early.
class EarlyCallTest : public BattleTest {
protected:
    static constexpr int kBonus = 5;

    void start(const std::string& waves = "1-3-0|1-2-0|1-1-0") {
        startBattle({.money = "200", .enemys = waves, .earlyBonus = std::to_string(kBonus)});
    }
    // Frames until every enemy of the wave launched last walks.
    void untilEntered() {
        for (int frame = 0; frame < 600 && game()->enteredShare() < 1.0f; ++frame) {
            stepFrames(1);
        }
        stepFrames(1); // the HUD's look at it
        ASSERT_GE(game()->enteredShare(), 1.0f);
    }
    platform::MenuItem* startButton() const { return hud()->getStartButton(); }
    bool pulsing() const {
        return startButton()->getActionByTag(GameUILayer::kPulseTag) != nullptr;
    }
};

// While a wave enters, the start button stays hidden and a ring fills in its place; once
// every enemy walks, the button comes back, pulsing.
TEST_F(EarlyCallTest, TheCallIsOfferedOnlyOnceTheRunningWaveHasEntered) {
    start();
    EXPECT_TRUE(startButton()->isVisible()) << "the first wave's start";
    EXPECT_FALSE(game()->canCallEarly());
    tapNode(startButton());
    stepFrames(2);
    EXPECT_FALSE(startButton()->isVisible());
    EXPECT_TRUE(hud()->getEntryRing()->isVisible());
    EXPECT_LT(hud()->getEntryRing()->getShare(), 1.0f);

    // Called too soon: nothing happens.
    EXPECT_FALSE(game()->canCallEarly());
    EXPECT_FALSE(game()->callNextWaveEarly());
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
    EXPECT_EQ(enemies().size(), 3u);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200);

    untilEntered();
    EXPECT_TRUE(game()->canCallEarly());
    EXPECT_TRUE(startButton()->isVisible());
    EXPECT_TRUE(pulsing());
    EXPECT_FALSE(hud()->getEntryRing()->isVisible());
}

// A tap pays the bonus for the enemies still alive (a dying one is not counted), launches the
// next wave once beside them and hides the button while it enters.
TEST_F(EarlyCallTest, TheCallPaysForTheEnemiesStillOnTheMapAndLaunchesTheNextWaveOnce) {
    start();
    tapNode(startButton());
    untilEntered();
    std::vector<EnemyEntity*> first = enemies();
    first[0]->die();
    ASSERT_FALSE(first[0]->getIsCollision());

    tapNode(startButton());
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200 + 2 * kBonus);
    EXPECT_EQ(hud()->getMoneyLabel()->getString(), std::to_string(200 + 2 * kBonus));
    EXPECT_EQ(game()->getEarlyBonusPaid(), 2 * kBonus);
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "2/3");
    // The running wave's enemies first, then the new wave's two.
    std::vector<EnemyEntity*> running = enemies();
    ASSERT_EQ(running.size(), 5u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(running[i], first[i]);
    }
    EXPECT_FALSE(startButton()->isVisible());

    // A second tap at once (the button is hidden) or a call by hand does nothing.
    tapNode(startButton());
    EXPECT_FALSE(game()->callNextWaveEarly());
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    EXPECT_EQ(enemies().size(), 5u);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200 + 2 * kBonus);
}

// The last wave cannot be followed early: once it has entered the button stays hidden, and
// the battle is won when its enemies are gone, waves chaining as before.
TEST_F(EarlyCallTest, TheLastWaveIsNotFollowedAndTheWavesStillChainAfterACall) {
    start();
    tapNode(startButton());
    untilEntered();
    tapNode(startButton()); // wave 2, early
    untilEntered();
    killWave(); // every enemy of waves 1 and 2: wave 3 comes by itself, once
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 3);
    EXPECT_EQ(enemies().size(), 1u);
    untilEntered();
    EXPECT_FALSE(game()->canCallEarly());
    EXPECT_FALSE(startButton()->isVisible());
    EXPECT_FALSE(hud()->getEntryRing()->isVisible());
    EXPECT_FALSE(game()->callNextWaveEarly());
    killWave();
    EXPECT_TRUE(game()->isBattleOver());
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 3);
    EXPECT_EQ(game()->getEarlyBonusPaid(), 3 * kBonus);
}

// Without "EarlyBonus" (or with one that is no amount) the call still works and pays nothing.
TEST_F(EarlyCallTest, ALevelWithoutABonusPaysNothing) {
    for (const char* bonus : {"", "-4", "lots"}) {
        if (*bonus) {
            startBattle({.money = "200", .enemys = "1-2-0|1-1-0", .earlyBonus = bonus});
        } else {
            startBattle({.money = "200", .enemys = "1-2-0|1-1-0"});
        }
        tapNode(startButton());
        untilEntered();
        tapNode(startButton());
        EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2) << bonus;
        EXPECT_EQ(mapLayer()->getCurrMoney(), 200) << bonus;
        EXPECT_EQ(enemies().size(), 3u) << bonus;
    }
}

// Before the first wave the HUD shows wave 1 to come, while wave n runs wave n + 1, and while
// the last one runs that it is the last.
TEST_F(EarlyCallTest, TheHudShowsTheKindsAndCountsOfTheWaveToCome) {
    writeEnemy(2, {});
    start("1-3-0|2-2-0,1-1-0,2-1-0|1-1-0");
    const NextWavePanel* panel = hud()->getNextWavePanel();
    EXPECT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->shown().size(), 1u);
    EXPECT_EQ(panel->shown()[0].count, "3");

    tapNode(startButton());
    stepFrames(1);
    ASSERT_EQ(panel->shown().size(), 2u);
    EXPECT_EQ(panel->shown()[0].count, "3") << "kind 2: two, then one more";
    EXPECT_EQ(panel->shown()[1].count, "1");

    killWave();
    stepFrames(1);
    ASSERT_EQ(mapLayer()->getCurrAttackNum(), 2);
    ASSERT_EQ(panel->shown().size(), 1u);
    EXPECT_EQ(panel->shown()[0].count, "1");

    killWave();
    stepFrames(1);
    ASSERT_EQ(mapLayer()->getCurrAttackNum(), 3);
    EXPECT_TRUE(panel->shown().empty());
    EXPECT_EQ(panel->getCaption()->getString(), "最后一波");
}

} // namespace
} // namespace battle_test
