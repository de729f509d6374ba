/*
 * Gives BattleModel commands and checks their results, the state they leave and the exact order of
 * the events they announce. EventLog turns each event into a line of text, so a whole exchange is
 * compared as one list. Most tests take a model that has already been started, attach a log where
 * the events matter, and then issue commands. A refused command is expected to leave both state
 * and log untouched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/battlemodel/BattleModel.h"

namespace {

// Writes every event the model announces as one short line, in order.
struct EventLog {
    // The handler keeps the address of this log, so a log must stay where it was built. A copy or
    // a move would leave the handler writing to the old object.
    explicit EventLog(BattleModel& model)
        : subscription(model.events().onAny([this](const BattleEvent& event) {
              lines.push_back(std::visit(Describe{}, event));
          })) {}

    // std::visit needs a match for every kind of event, so a new kind stops the build until it has
    // an overload here.
    struct Describe {
        std::string operator()(const MoneyChanged& e) const {
            return "money " + std::to_string(e.before) + ">" + std::to_string(e.money);
        }
        std::string operator()(const LivesChanged& e) const {
            return "lives " + std::to_string(e.before) + ">" + std::to_string(e.lives);
        }
        std::string operator()(const LifeLost& e) const {
            return "life lost " + std::to_string(e.lives);
        }
        std::string operator()(const WaveLaunched& e) const {
            return "wave " + std::to_string(e.wave) + "/" + std::to_string(e.count) +
                   (e.first ? " first" : "");
        }
        std::string operator()(const EnemyDied& e) const {
            return "died " + std::to_string(e.reward);
        }
        std::string operator()(const GoldBarsDropped& e) const {
            return "bars " + std::to_string(e.count);
        }
        std::string operator()(const TowerBuilt& e) const {
            return "built " + std::to_string(e.kind) +
                   (e.tower ? " #" + std::to_string(e.tower) : "");
        }
        // Tower 0 means that the event names no tower, and then the level is left out too:
        // upgradeTower(0) logs "upgraded", while an upgrade of tower 2 logs "upgraded #2 to 2".
        std::string operator()(const TowerUpgraded& e) const {
            return "upgraded" +
                   (e.tower ? " #" + std::to_string(e.tower) + " to " + std::to_string(e.level)
                            : "");
        }
        std::string operator()(const EnemyHit& e) const {
            return "hit by #" + std::to_string(e.tower) + (e.killed ? " killed" : "");
        }
        std::string operator()(const EnemyGotThrough& e) const {
            return "through " + std::to_string(e.wave) + ":" + std::to_string(e.kind);
        }
        std::string operator()(const TowerSold& e) const {
            return "sold " + std::to_string(e.sale) +
                   (e.tower ? " #" + std::to_string(e.tower) : "");
        }
        std::string operator()(const BattleWon& e) const {
            return "won " + std::to_string(e.stars);
        }
        std::string operator()(const BattleLost&) const { return "lost"; }
    };

    // Must stay declared before the subscription. Members are built in this order and destroyed in
    // reverse, so the list exists for as long as the handler that writes to it may be called.
    std::vector<std::string> lines;
    BattleSubscription subscription;
};

// Returns a running model before any log is attached. The bonus is the money paid for each living
// enemy when a wave is called early.
BattleModel started(int lives = 10, int money = 200, int waves = 3, int bonus = 5) {
    BattleModel model;
    model.start({lives, money, waves, bonus});
    return model;
}

using Lines = std::vector<std::string>;

TEST(BattleModelTest, CommandsThatCannotBePaidChangeNothingAndSayNothing) {
    BattleModel model = started(10, 100);
    EventLog log(model);
    EXPECT_FALSE(model.buildTower(1, 101));
    EXPECT_FALSE(model.upgradeTower(101));
    EXPECT_EQ(model.money(), 100);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_TRUE(model.buildTower(2, 100)) << "the exact price is enough";
    // The only argument is the price. The money is now 0, and a free upgrade still passes; since
    // the sum does not change, no money line is logged. The free build below behaves the same way.
    EXPECT_TRUE(model.upgradeTower(0));
    model.sellTower(40);
    EXPECT_TRUE(model.buildTower(3, 0));
    // Towers are numbered by the builds paid for: the refused one took no number.
    EXPECT_EQ(log.lines, (Lines{"money 100>0", "built 2 #1", "upgraded", "money 0>40", "sold 40",
                                "built 3 #2"}));
    EXPECT_EQ(model.towersBuilt(), 2);
}

constexpr TowerTile kTileA{128, 0, 128, 128};
constexpr TowerTile kTileB{256, 0, 128, 128};

TEST(BattleModelTest, TowerCommandsCheckTheTowerFirstAndRefuseInSilence) {
    BattleModel model = started(10, 100);
    // addTower puts a tower down without charging for it, so the money is still the full 100 when
    // the commands below are tried.
    const int standing = model.addTower(1, kTileA); // busy, as a tower being built is
    const int sold = model.addTower(2, kTileB);
    model.removeTower(sold);
    const int ready = model.addTower(3, TowerTile{384, 0, 128, 128});
    model.setTowerBusy(ready, false);
    const int top = model.addTower(4, TowerTile{512, 0, 128, 128});
    model.setTowerBusy(top, false);
    model.setTowerLevel(top, BattleModel::kTopLevel);
    // Attached only after the towers are set up, so that any line in it could come only from the
    // commands that should be refused.
    EventLog log(model);

    // Each call has a single reason to fail. Here the price of 10 is within the 100 available, so
    // only the occupied tile can refuse it; the next call has a price one too high instead.
    EXPECT_EQ(model.buildTower(1, 10, kTileA), 0) << "a tower stands there";
    EXPECT_EQ(model.buildTower(1, 101, TowerTile{}), 0) << "the money does not reach";
    EXPECT_FALSE(model.upgradeTower(standing, 10)) << "still being built";
    EXPECT_FALSE(model.upgradeTower(top, 10)) << "no level above the top";
    EXPECT_FALSE(model.upgradeTower(sold, 10)) << "gone";
    EXPECT_FALSE(model.upgradeTower(ready, 101)) << "the money does not reach";
    EXPECT_FALSE(model.upgradeTower(0, 10)) << "no tower";
    EXPECT_FALSE(model.sellTower(sold, 50));
    EXPECT_FALSE(model.sellTower(99, 50)) << "an id the model never gave";
    EXPECT_FALSE(model.setTargeting(sold, TargetChoice::Last));
    EXPECT_EQ(model.money(), 100);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(model.towers().size(), 3u);
    EXPECT_EQ(model.tower(ready)->level, 1);
}

TEST(BattleModelTest, TowersStandInBuildOrderAndAnIdNamesOneTowerForEver) {
    BattleModel model = started(10, 100);
    EventLog log(model);
    const int first = model.buildTower(1, 30, kTileA);
    const int second = model.buildTower(2, 30, kTileB);
    const int third = model.addTower(3, TowerTile{384, 0, 128, 128});
    // Ids start above 0, which stands for a refused build. The test stops here on a failure
    // because tower pointers are followed further down.
    ASSERT_TRUE(first && second && third);
    // An upgrade is refused while the tower is busy, so the flag has to be cleared first.
    model.setTowerBusy(second, false);
    EXPECT_TRUE(model.upgradeTower(second, 40));
    model.setTowerLevel(second, 2);
    EXPECT_TRUE(model.setTargeting(third, TargetChoice::Strongest));
    EXPECT_TRUE(model.sellTower(first, 12));
    // The towers after the one sold are still found by their ids.
    ASSERT_EQ(model.towers().size(), 2u);
    EXPECT_EQ(model.towers()[0].id, second);
    EXPECT_EQ(model.tower(second)->level, 2);
    EXPECT_EQ(model.tower(third)->targeting, TargetChoice::Strongest);
    // Both lookups must lead to the same tower object, as it is the pointers that are compared.
    EXPECT_EQ(model.towerOn(kTileB), model.tower(second));
    EXPECT_EQ(model.tower(first), nullptr);
    EXPECT_EQ(model.towerOn(kTileA), nullptr);

    // Starting again clears the towers without announcing anything: the log expected at the end
    // closes with the sale.
    model.start({10, 100, 3, 5});
    EXPECT_TRUE(model.towers().empty()) << "a new start has no towers";
    EXPECT_EQ(model.tower(second), nullptr);
    // Numbering goes on across a restart. If it began again at 1, an id kept from the battle
    // before would find a stranger's tower.
    EXPECT_GT(model.addTower(1, kTileA), third) << "an id is never given twice";
    // The money runs 100 - 30 - 30 - 40 = 0, and the sale then brings it to 12. Each money line
    // comes before the command's own line.
    EXPECT_EQ(log.lines, (Lines{"money 100>70", "built 1 #1", "money 70>40", "built 2 #2",
                                "money 40>0", "upgraded #2 to 2", "money 0>12", "sold 12 #1"}));
}

// The loss is the damage less the armour, with armour below 0 taken as 0, and never under 5. So 30
// against 10 costs 20, and 8 against 10 costs 5. The return value tells whether this very hit
// began the death.
TEST(BattleModelTest, AHitTakesOffTheArmourCostsAtLeastFiveAndBeginsOneDeath) {
    struct Case {
        float hp, damage, armour;
        float left;
        bool dies;
    } cases[] = {
        {100, 30, 10, 80, false}, // the armour is taken off
        {100, 8, 10, 95, false},  // a hit the armour stops still costs 5
        {100, 10, 10, 95, false}, // as does one the armour just matches
        {100, 30, -4, 70, false}, // armour below 0 counts as none
        {20, 50, 0, 0, true},     // hit points stop at 0, and the enemy begins to die
        {5, 5, 5, 0, true},
    };
    for (const Case& c : cases) {
        BattleModel model;
        const int id = model.addEnemy();
        model.setEnemyHitPoints(id, c.hp);
        EXPECT_EQ(model.hitEnemy(id, c.damage, c.armour), c.dies) << c.hp << " " << c.damage;
        EXPECT_EQ(model.enemy(id)->hp, c.left) << c.hp << " " << c.damage;
        // A dying enemy is no longer alive but can still be looked up by its id. It is gone only
        // after removeEnemy.
        EXPECT_EQ(model.enemy(id)->alive, !c.dies);
    }
    BattleModel model;
    const int id = model.addEnemy();
    model.setEnemyHitPoints(id, 10);
    EXPECT_TRUE(model.hitEnemy(id, 20, 0));
    EXPECT_FALSE(model.hitEnemy(id, 20, 0)) << "a dying enemy does not die twice";
    model.removeEnemy(id);
    EXPECT_FALSE(model.hitEnemy(id, 20, 0));
    EXPECT_EQ(model.enemy(id), nullptr);
}

TEST(BattleModelTest, ToolsWorkOnlyWhileTheBattleRuns) {
    BattleModel model = started(10, 100);
    EventLog log(model);
    EXPECT_TRUE(model.useTool(BattleModel::kMedicalKit, 5));
    EXPECT_TRUE(model.useTool(BattleModel::kMoneyBox, 50));
    // The mortar is accepted, but its 99 touches neither lives nor money, so no line for it
    // appears in the log.
    EXPECT_TRUE(model.useTool(BattleModel::kMortar, 99)) << "it strikes through its own layer";
    EXPECT_FALSE(model.useTool(0, 5));
    EXPECT_FALSE(model.useTool(5, 5));
    model.lose();
    EXPECT_FALSE(model.useTool(BattleModel::kMedicalKit, 5));
    EXPECT_FALSE(model.useTool(BattleModel::kAirstrike, 0));
    EXPECT_EQ(log.lines, (Lines{"lives 10>15", "money 100>150", "lost"}));
}

TEST(BattleModelTest, WavesRunInOrderAndTheEarlyCallPaysPerEnemyAlive) {
    BattleModel model = started(10, 200, 3, 5);
    EventLog log(model);
    EXPECT_EQ(model.callNextWaveEarly(4), 0) << "no wave runs yet";
    EXPECT_TRUE(model.launchFirstWave());
    EXPECT_FALSE(model.launchFirstWave());
    // Pays 4 enemies x 5 = 20 and returns the number of the wave it launched. The bonus is
    // announced before the wave.
    EXPECT_EQ(model.callNextWaveEarly(4), 2);
    EXPECT_EQ(model.nextWave(), 3);
    // With no wave to launch, no bonus is paid either: the total checked below stays at 20, not
    // 65.
    EXPECT_EQ(model.callNextWaveEarly(9), 0) << "nothing follows the last wave";
    EXPECT_EQ(model.nextWave(), 0);
    EXPECT_EQ(model.wave(), 3);
    EXPECT_EQ(model.earlyBonusPaid(), 20);
    EXPECT_EQ(log.lines, (Lines{"wave 1/3 first", "money 200>220", "wave 2/3", "wave 3/3"}));
}

TEST(BattleModelTest, SumsStopAtTheTopOfTheirRange) {
    // Each start value sits just under the limit, and the bonus is the limit itself. Three enemies
    // at that bonus would overflow an int in the multiplication, before anything is added to the
    // money, so the product needs its cap as well as the sum.
    BattleModel model = started(INT_MAX - 1, INT_MAX - 10, 3, INT_MAX);
    model.launchFirstWave();
    model.callNextWaveEarly(3);
    EXPECT_EQ(model.money(), INT_MAX);
    EXPECT_EQ(model.earlyBonusPaid(), INT_MAX);
    model.enemyDied(50);
    model.heal(5);
    model.goldBarsDropped(3);
    // 3 bars are already counted, so adding the largest int would overflow without a cap.
    model.goldBarsDropped(INT_MAX);
    EXPECT_EQ(model.money(), INT_MAX);
    EXPECT_EQ(model.lives(), INT_MAX);
    EXPECT_EQ(model.goldBars(), INT_MAX);
}

TEST(BattleModelTest, TheBattleIsDecidedOnceWithStarsByTheLivesLeft) {
    struct Case {
        int lives;
        int stars;
    };
    // The values lie on both sides of each step: 1 to 6 lives give one star, 7 to 13 give two, and
    // 14 or more give three.
    for (Case c : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{13, 2}, Case{14, 3}, Case{40, 3}}) {
        BattleModel model = started(c.lives);
        EXPECT_TRUE(model.win());
        EXPECT_FALSE(model.lose());
        EXPECT_EQ(model.outcome(), BattleModel::Outcome::Won);
        EXPECT_EQ(model.stars(), c.stars) << c.lives << " lives";
    }
    BattleModel model = started(1);
    EventLog log(model);
    // Returns false when the last life goes, yet leaves the battle undecided: the call to lose
    // that follows still succeeds and is what announces the loss.
    EXPECT_FALSE(model.loseLife());
    EXPECT_TRUE(model.lose());
    EXPECT_FALSE(model.win());
    EXPECT_EQ(model.stars(), 0);
    EXPECT_EQ(model.callNextWaveEarly(1), 0);
    EXPECT_EQ(log.lines, (Lines{"lives 1>0", "life lost 0", "lost"}));
}

TEST(BattleModelTest, ListenersMayLeaveWhileAnEventIsHeardAndOutliveTheModel) {
    // Declared outside the block so that it outlives the model, which is destroyed when the block
    // ends.
    BattleSubscription late;
    int heardByLate = 0;
    {
        BattleModel model = started();
        BattleSubscription first;
        int heardByFirst = 0;
        // Ends another subscription from inside a handler, so the list of listeners changes while
        // the event is being delivered. The second listener must then be skipped for this same
        // event.
        first = model.events().on<MoneyChanged>([&](const MoneyChanged&) {
            ++heardByFirst;
            late.reset(); // the second listener leaves before it hears this event
        });
        late = model.events().on<MoneyChanged>([&](const MoneyChanged&) { ++heardByLate; });
        model.earn(1);
        EXPECT_EQ(heardByFirst, 1);
        late = model.events().on<MoneyChanged>([&](const MoneyChanged&) { ++heardByLate; });
        first.reset();
        model.earn(1);
        model.heal(1); // not money: unheard
        EXPECT_EQ(heardByFirst, 1);
    }
    // The one event heard is the second earn. During the first, this listener had been dropped
    // before its turn came.
    EXPECT_EQ(heardByLate, 1);
    late.reset(); // the model is gone: nothing to leave, and nothing breaks
}

} // namespace
