/*
 * Feeds battle events into a BattleStats and checks the rows the statistics panel makes of them.
 * rowsFor() turns the statistics into a list of towers and a list of leaks, each under its
 * heading, and needs no panel for it. Besides the two headings the lists share 16 rows. A list
 * that is too long gives up one of its rows to the "..." that marks what was left out.
 */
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

// Keeps just the texts, so a long list can be compared without giving a picture and a heading mark
// for each row.
std::vector<std::string> texts(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& row : rows) {
        out.push_back(row.text);
    }
    return out;
}

TEST_F(StatsPanelTest, AQuietBattleSaysSoUnderBothHeadings) {
    // An empty list still takes one row, the sentence saying that there was nothing, so four rows
    // come out.
    EXPECT_EQ(StatsPanel::rowsFor(BattleStats{}),
              (std::vector<Row>{{ui_text::kStatsTowers.chinese, "", true},
                                {ui_text::kStatsNoTower.chinese, "", false},
                                {ui_text::kStatsThrough.chinese, "", true},
                                {ui_text::kStatsNoneThrough.chinese, "", false}}));
}

// Ten towers and twelve leaks are more than the board holds: each list keeps half of the room,
// the towers that killed most and the largest leaks stay, in their own order, and "..." says
// the rest is left out.
TEST_F(StatsPanelTest, ALongBattleKeepsTheRowsThatSayMost) {
    BattleStats stats;
    const int kills[] = {5, 1, 9, 0, 7, 3, 8, 2, 6, 4}; // towers 4, 2 and 8 killed least
    for (int tower = 1; tower <= 10; ++tower) {
        stats.hear(TowerBuilt{7, 0, tower}); // a kind with no name: the number alone
        // Each hit deals 10 and kills, so a tower's damage reads ten times its kills: 5 kills show
        // as 50. Tower 4 never hits and stays at 0.
        for (int k = 0; k < kills[tower - 1]; ++k) {
            stats.hear(EnemyHit{tower, 10, true});
        }
    }
    for (int wave = 1; wave <= 12; ++wave) {
        // Five of the twelve waves let one enemy through and seven let two through. Those seven
        // fill a half of 8 rows exactly, together with the "...".
        const bool small = wave == 3 || wave == 6 || wave == 9 || wave == 10 || wave == 12;
        for (int n = 0; n < (small ? 1 : 2); ++n) {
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
                               "第11波 ×2",
                               "...",
                           }));
    // Row 0 is the first heading, rows 1 to 8 are the towers with their "...", and row 9 is the
    // second heading, so row 10 is the first leak.
    EXPECT_EQ(rows[10].picture, "head.png") << "the fixture kind's head";
    StatsPanel* panel = StatsPanel::create(stats);
    ASSERT_NE(panel, nullptr);
    // The panel has to show what rowsFor() answers for the same statistics, which lets the other
    // tests leave the panel out.
    EXPECT_EQ(panel->rows(), rows);
}

// A short list lends the other the room it does not use.
TEST_F(StatsPanelTest, AShortListLendsItsRoom) {
    struct Case {
        int towers, leaks;
        std::size_t towerRows, leakRows; // the "..." included
    };
    // The row counts of each case add up to 16. With 2 towers the leaks get 14 rows, 13 waves and
    // the "..."; with no tower the sentence takes one row and leaves 15.
    const Case cases[] = {{2, 20, 2, 14}, {20, 3, 13, 3}, {8, 8, 8, 8}, {0, 30, 1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.towers) + " towers, " + std::to_string(c.leaks) + " leaks");
        BattleStats stats;
        for (int tower = 1; tower <= c.towers; ++tower) {
            stats.hear(TowerBuilt{1, 0, tower});
        }
        for (int wave = 1; wave <= c.leaks; ++wave) {
            stats.hear(EnemyGotThrough{wave, 1});
        }
        const std::vector<Row> rows = StatsPanel::rowsFor(stats);
        // Must hold before a row is indexed below. The 2 stands for the headings, so each case
        // comes to 18 rows.
        ASSERT_EQ(rows.size(), 2 + c.towerRows + c.leakRows);
        // The second heading follows the first heading and the tower rows: with 2 towers it is row
        // 3.
        EXPECT_TRUE(rows[1 + c.towerRows].heading);
    }
}

} // namespace
} // namespace battle_test
