/*
 * Feeds battle events to BattleStats and checks the totals it keeps for each tower and for enemies
 * that got through. The first test lets it listen to a real BattleModel, so tower numbers come
 * from actual builds. The others hand events straight to hear, which allows values and towers that
 * no model announced.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/battlestats/BattleStats.h"

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

using Tower = BattleStats::Tower;
using Leak = BattleStats::Leak;

// A battle's stats as they come from its model: towers numbered by the model's builds, hits
// and enemies through announced by its commands.
TEST(BattleStatsTest, CountsWhatEachTowerDidAndWhatGotThroughByWaveAndKind) {
    BattleModel model;
    model.start({10, 1000, 3, 0});
    BattleStats stats;
    BattleSubscription hearing = stats.listen(model.events());

    ASSERT_TRUE(model.buildTower(3, 100)); // #1
    ASSERT_TRUE(model.buildTower(1, 100)); // #2
    // An event gives the tower, the damage and whether it killed. Fractions must survive until the
    // total is read: 40.4 + 39.6 is 80, while cutting each hit to a whole number would give 79.
    model.enemyHit({2, 40.4f, false});
    model.enemyHit({2, 39.6f, true});
    model.enemyHit({1, 12.5f, true});
    model.enemyHit({0, 500, true}); // no tower's
    model.sellTower(50);            // a sold tower keeps what it did
    model.enemyGotThrough(2, 4);
    model.enemyGotThrough(1, 2);
    model.enemyGotThrough(2, 4);
    model.enemyGotThrough(2, 1);
    model.goldBarsDropped(3);
    model.goldBarsDropped(2);

    // A tower reads as id, kind, kills, damage, and 12.5 damage is shown as 13. Leaks read as
    // wave, kind, count and are sorted by wave and then kind, not by arrival.
    EXPECT_EQ(stats.towers(), (std::vector<Tower>{{1, 3, 1, 13}, {2, 1, 1, 80}}));
    EXPECT_EQ(stats.leaks(), (std::vector<Leak>{{1, 2, 1}, {2, 1, 1}, {2, 4, 2}}));
    EXPECT_EQ(stats.through(), 4);
    EXPECT_EQ(stats.goldBars(), 5);
    EXPECT_EQ(stats.worstLeak(), (Leak{2, 4, 2}));

    hearing.reset();
    model.enemyGotThrough(2, 4);
    EXPECT_EQ(stats.through(), 4) << "no longer listening";
}

TEST(BattleStatsTest, CountersStopAtTheTopAndBadDamageCountsNothingOrTheTop) {
    BattleStats stats;
    stats.hear(TowerBuilt{2, 0, 1});
    // One such hit fits in an int, whose top is about 2.147e9, but two do not.
    stats.hear(EnemyHit{1, 2.0e9f, false});
    stats.hear(EnemyHit{1, 2.0e9f, false});
    EXPECT_EQ(stats.towers()[0].damage, kTop);
    // Infinite damage leaves the total at the top and its kill still counts. The NaN and the
    // negative hit after it change nothing.
    stats.hear(EnemyHit{1, std::numeric_limits<float>::infinity(), true});
    stats.hear(EnemyHit{1, std::numeric_limits<float>::quiet_NaN(), false});
    stats.hear(EnemyHit{1, -30, false});
    EXPECT_EQ(stats.towers()[0].damage, kTop);
    EXPECT_EQ(stats.towers()[0].kills, 1);

    BattleStats fresh;
    // A hit from an unknown tower creates its entry with kind 0, even when the damage itself
    // counts for nothing.
    fresh.hear(EnemyHit{1, std::numeric_limits<float>::quiet_NaN(), false});
    fresh.hear(EnemyHit{1, -30, false});
    EXPECT_EQ(fresh.towers()[0].damage, 0);
    EXPECT_EQ(fresh.towers()[0].kind, 0) << "a tower the battle never announced";

    fresh.hear(GoldBarsDropped{kTop});
    fresh.hear(GoldBarsDropped{1});
    // A negative count must not pull the total back down from the top.
    fresh.hear(GoldBarsDropped{-5});
    EXPECT_EQ(fresh.goldBars(), kTop);
}

TEST(BattleStatsTest, TheWorstLeakIsTheLargestWithTiesToTheLaterWaveThenTheSmallerKind) {
    struct Case {
        std::vector<EnemyGotThrough> through;
        std::optional<Leak> worst;
    };
    // The count decides first: two leaks in wave 1 beat one in wave 3. In the last row three pairs
    // tie at 2, so wave 4 beats wave 2, and within wave 4 kind 1 beats kind 6.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{1, 5}}, Leak{1, 5, 1}},
        {{{1, 5}, {1, 5}, {3, 2}}, Leak{1, 5, 2}},
        {{{1, 5}, {3, 2}}, Leak{3, 2, 1}},
        {{{2, 7}, {2, 3}}, Leak{2, 3, 1}},
        {{{4, 1}, {4, 1}, {2, 9}, {2, 9}, {4, 6}, {4, 6}}, Leak{4, 1, 2}},
    };
    for (const Case& c : cases) {
        BattleStats stats;
        for (const EnemyGotThrough& e : c.through) {
            stats.hear(e);
        }
        SCOPED_TRACE(c.through.size());
        EXPECT_EQ(stats.worstLeak(), c.worst);
    }
}

} // namespace
