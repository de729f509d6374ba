#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattlePopupFixture.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/battlestats/BattleStats.h"
#include "Classes/lang/UiText.h"

namespace battle_test {
namespace {

using StatsPanelTest = BattlePopupTest;
using Row = StatsPanel::Row;

std::vector<std::string> texts(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& row : rows) {
        out.push_back(row.text);
    }
    return out;
}

TEST_F(StatsPanelTest, AQuietBattleSaysSoUnderBothHeadings) {
    EXPECT_EQ(StatsPanel::rowsFor(BattleStats{}),
              (std::vector<Row>{{ui_text::kStatsTowers.chinese, "", true},
                                {ui_text::kStatsNoTower.chinese, "", false},
                                {ui_text::kStatsThrough.chinese, "", true},
                                {ui_text::kStatsNoneThrough.chinese, "", false}}));
}

// Ten towers and eight leaks are more than the board holds: the towers that killed most and
// the largest leaks stay, in their own order, and "..." says the rest is left out.
TEST_F(StatsPanelTest, ALongBattleKeepsTheRowsThatSayMost) {
    BattleStats stats;
    const int kills[] = {5, 1, 9, 0, 7, 3, 8, 2, 6, 4}; // towers 4 and 2 killed least
    for (int tower = 1; tower <= 10; ++tower) {
        stats.hear(TowerBuilt{7, 0, tower}); // a kind with no name: the number alone
        for (int k = 0; k < kills[tower - 1]; ++k) {
            stats.hear(EnemyHit{tower, 10, true});
        }
    }
    for (int wave = 1; wave <= 8; ++wave) {
        for (int n = 0; n < (wave == 3 || wave == 6 ? 1 : 2); ++n) {
            stats.hear(EnemyGotThrough{wave, 1});
        }
    }
    const std::vector<Row> rows = StatsPanel::rowsFor(stats);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{
                               ui_text::kStatsTowers.chinese,
                               " 1：击杀 5，伤害 50",
                               " 3：击杀 9，伤害 90",
                               " 5：击杀 7，伤害 70",
                               " 6：击杀 3，伤害 30",
                               " 7：击杀 8，伤害 80",
                               " 8：击杀 2，伤害 20",
                               " 9：击杀 6，伤害 60",
                               " 10：击杀 4，伤害 40",
                               "...",
                               ui_text::kStatsThrough.chinese,
                               "第1波 ×2",
                               "第2波 ×2",
                               "第4波 ×2",
                               "第5波 ×2",
                               "第7波 ×2",
                               "第8波 ×2",
                               "...",
                           }));
    EXPECT_EQ(rows[11].picture, "head.png") << "the fixture kind's head";
    StatsPanel* panel = StatsPanel::create(stats);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rows(), rows);
}

} // namespace
} // namespace battle_test
