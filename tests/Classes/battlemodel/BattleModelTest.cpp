#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/battlemodel/BattleModel.h"

namespace {

// Writes every event the model announces as one short line, in order.
struct EventLog {
    explicit EventLog(BattleModel& model)
        : subscription(model.events().onAny([this](const BattleEvent& event) {
              lines.push_back(std::visit(Describe{}, event));
          })) {}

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
            return "built " + std::to_string(e.kind) + " #" + std::to_string(e.tower);
        }
        std::string operator()(const EnemyHit& e) const {
            return "hit by #" + std::to_string(e.tower) + (e.killed ? " killed" : "");
        }
        std::string operator()(const EnemyGotThrough& e) const {
            return "through " + std::to_string(e.wave) + ":" + std::to_string(e.kind);
        }
        std::string operator()(const TowerUpgraded&) const { return "upgraded"; }
        std::string operator()(const TowerSold& e) const {
            return "sold " + std::to_string(e.sale);
        }
        std::string operator()(const BattleWon& e) const {
            return "won " + std::to_string(e.stars);
        }
        std::string operator()(const BattleLost&) const { return "lost"; }
    };

    std::vector<std::string> lines;
    BattleSubscription subscription;
};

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
    EXPECT_TRUE(model.upgradeTower(0));
    model.sellTower(40);
    EXPECT_TRUE(model.buildTower(3, 0));
    // Towers are numbered by the builds paid for: the refused one took no number.
    EXPECT_EQ(log.lines, (Lines{"money 100>0", "built 2 #1", "upgraded", "money 0>40", "sold 40",
                                "built 3 #2"}));
    EXPECT_EQ(model.towersBuilt(), 2);
}

TEST(BattleModelTest, WavesRunInOrderAndTheEarlyCallPaysPerEnemyAlive) {
    BattleModel model = started(10, 200, 3, 5);
    EventLog log(model);
    EXPECT_EQ(model.callNextWaveEarly(4), 0) << "no wave runs yet";
    EXPECT_TRUE(model.launchFirstWave());
    EXPECT_FALSE(model.launchFirstWave());
    EXPECT_EQ(model.callNextWaveEarly(4), 2);
    EXPECT_EQ(model.nextWave(), 3);
    EXPECT_EQ(model.callNextWaveEarly(9), 0) << "nothing follows the last wave";
    EXPECT_EQ(model.nextWave(), 0);
    EXPECT_EQ(model.wave(), 3);
    EXPECT_EQ(model.earlyBonusPaid(), 20);
    EXPECT_EQ(log.lines, (Lines{"wave 1/3 first", "money 200>220", "wave 2/3", "wave 3/3"}));
}

TEST(BattleModelTest, SumsStopAtTheTopOfTheirRange) {
    BattleModel model = started(INT_MAX - 1, INT_MAX - 10, 3, INT_MAX);
    model.launchFirstWave();
    model.callNextWaveEarly(3);
    EXPECT_EQ(model.money(), INT_MAX);
    EXPECT_EQ(model.earlyBonusPaid(), INT_MAX);
    model.enemyDied(50);
    model.heal(5);
    EXPECT_EQ(model.money(), INT_MAX);
    EXPECT_EQ(model.lives(), INT_MAX);
}

TEST(BattleModelTest, TheBattleIsDecidedOnceWithStarsByTheLivesLeft) {
    struct Case {
        int lives;
        int stars;
    };
    for (Case c : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{13, 2}, Case{14, 3}, Case{40, 3}}) {
        BattleModel model = started(c.lives);
        EXPECT_TRUE(model.win());
        EXPECT_FALSE(model.lose());
        EXPECT_EQ(model.outcome(), BattleModel::Outcome::Won);
        EXPECT_EQ(model.stars(), c.stars) << c.lives << " lives";
    }
    BattleModel model = started(1);
    EventLog log(model);
    EXPECT_FALSE(model.loseLife());
    EXPECT_TRUE(model.lose());
    EXPECT_FALSE(model.win());
    EXPECT_EQ(model.stars(), 0);
    EXPECT_EQ(model.callNextWaveEarly(1), 0);
    EXPECT_EQ(log.lines, (Lines{"lives 1>0", "life lost 0", "lost"}));
}

TEST(BattleModelTest, ListenersMayLeaveWhileAnEventIsHeardAndOutliveTheModel) {
    BattleSubscription late;
    int heardByLate = 0;
    {
        BattleModel model = started();
        BattleSubscription first;
        int heardByFirst = 0;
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
    EXPECT_EQ(heardByLate, 1);
    late.reset(); // the model is gone: nothing to leave, and nothing breaks
}

} // namespace
