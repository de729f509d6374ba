/*
 * Checks the text ends of the simulation: how SimulationRequest turns argument strings into
 * battles, player, speed and format, and how SimulationReport writes finished battles as a table
 * or as JSON. The parsers take an error string to fill and refuse anything not spelled exactly.
 * The reports are compared character by character with hand-made outcomes, so a change of spacing,
 * rounding or field order fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/sim/BattleOutcome.h"
#include "Classes/sim/SimulationReport.h"
#include "Classes/sim/SimulationRequest.h"

namespace {

using Battle = SimulationRequest::Battle;

TEST(SimulationRequestTest, BattlesAreAllOrOneLevelAtOneDifficulty) {
    std::string error;
    auto all = SimulationRequest::parseBattles("all", error);
    ASSERT_TRUE(all);
    // 12 levels at 3 difficulties each make 36, with the difficulty changing fastest: index 1 is
    // level 1 at 2, and index 3 is already level 2 at 1.
    ASSERT_EQ(all->size(), 36u);
    EXPECT_EQ(all->front(), (Battle{1, 1}));
    EXPECT_EQ((*all)[1], (Battle{1, 2}));
    EXPECT_EQ((*all)[3], (Battle{2, 1}));
    EXPECT_EQ(all->back(), (Battle{12, 3}));

    // A level without a difficulty means difficulty 1.
    EXPECT_EQ(SimulationRequest::parseBattles("7", error), (std::vector<Battle>{{7, 1}}));
    EXPECT_EQ(SimulationRequest::parseBattles("12:3", error), (std::vector<Battle>{{12, 3}}));
    for (const char* bad : {"0", "13", "1:4", "1:0", "", "ALL", "1:", ":2", "+3", "1:2:3", "x"}) {
        EXPECT_FALSE(SimulationRequest::parseBattles(bad, error)) << bad;
        // The message has to quote the refused text: for "13" it contains not '13'.
        EXPECT_NE(error.find(std::string("not '") + bad + "'"), std::string::npos) << error;
    }
}

TEST(SimulationRequestTest, PlayersSpeedsAndFormatsAreTheKnownOnes) {
    std::string error;
    std::string player;
    for (const char* name : {"idle", "novice", "greedy", "planner"}) {
        EXPECT_TRUE(SimulationRequest::parsePlayer(name, player, error));
        EXPECT_EQ(player, name);
    }
    EXPECT_FALSE(SimulationRequest::parsePlayer("Greedy", player, error));
    // A refused name leaves the output as it was, here the last name accepted by the loop.
    EXPECT_EQ(player, "planner");
    int speed = 1;
    EXPECT_TRUE(SimulationRequest::parseSpeed("2", speed, error));
    EXPECT_EQ(speed, 2);
    EXPECT_FALSE(SimulationRequest::parseSpeed("1.5", speed, error));
    SimulationRequest::Format format = SimulationRequest::Format::Table;
    EXPECT_TRUE(SimulationRequest::parseFormat("json", format, error));
    EXPECT_EQ(format, SimulationRequest::Format::Json);
    EXPECT_FALSE(SimulationRequest::parseFormat("JSON", format, error));
}

// Derives the remaining fields from the lives so that each column gets its own value: 14 lives won
// give 14 / 7 + 1 = 3 stars in whole numbers, 20 - 14 = 6 leaked, a bonus of 42 and 16 gold bars.
// A battle not won has no stars.
BattleOutcome outcome(int level, int difficulty, BattleOutcome::Result result, int lives,
                      double game, double wall) {
    BattleOutcome b;
    b.level = level;
    b.difficulty = difficulty;
    b.result = result;
    b.lives = lives;
    b.stars = result == BattleOutcome::Result::Won ? lives / 7 + 1 : 0;
    b.waveReached = 5;
    b.waves = 6;
    b.leaked = 20 - lives;
    b.earlyBonus = lives * 3;
    b.goldBars = lives + 2;
    b.gameSeconds = game;
    b.wallSeconds = wall;
    return b;
}

TEST(SimulationReportTest, TheTableHasARowPerBattleAndTheTotals) {
    const std::vector<BattleOutcome> battles = {
        outcome(3, 2, BattleOutcome::Result::Won, 14, 251.26, 0.25),
        outcome(12, 3, BattleOutcome::Result::Stopped, 9, 1800, 2.0),
    };
    // The totals divide summed times instead of averaging the rows: 251.26 + 1800 = 2051.26 game
    // seconds over 2.25 wall seconds give 912x, while the rows show 1005x and 900x.
    const std::string table = SimulationReport::table("greedy", 2, battles);
    EXPECT_EQ(
        table,
        "player greedy, speed x2\n"
        "level  difficulty  result   lives  stars  gold  waves  leaked  bonus  game time  wall "
        "time  game/wall\n"
        "    3  normal      won         14      3    16    5/6       6     42     4:11.3     0.25 "
        "s      1005x\n"
        "   12  hard        stopped      9      0    11    5/6      11     27    30:00.0     2.00 "
        "s       900x\n"
        "2 battles: 1 won, 0 lost, 1 stopped; 27 gold bars; 34:11.3 of game time in 2.25 s "
        "(912x)\n");
    // Hours appear once there are any: 3725.04 is 3600 + 2 * 60 + 5.04, whereas the 1800 seconds
    // above print as 30:00.0.
    EXPECT_EQ(SimulationReport::clock(3725.04), "1:02:05.0");
}

TEST(SimulationReportTest, JsonGivesTheSameFieldsAndTheStatistics) {
    BattleOutcome lost = outcome(1, 1, BattleOutcome::Result::Lost, 0, 98.1, 0.05);
    lost.stats.hear(TowerBuilt{4, 120, 1});
    lost.stats.hear(EnemyHit{1, 61, true});
    // Heard out of order and with a repeat: the report must sort by wave and merge the two of wave
    // 2, kind 3 into one entry with count 2. The "leaked" field stays 20, as it comes from the
    // outcome and not from these events.
    lost.stats.hear(EnemyGotThrough{2, 3});
    lost.stats.hear(EnemyGotThrough{1, 2});
    lost.stats.hear(EnemyGotThrough{2, 3});
    const std::string json = SimulationReport::json("idle", 1, {lost});
    EXPECT_EQ(json, R"({
  "player": "idle",
  "speed": 1,
  "battles": [
    {
      "level": 1,
      "difficulty": "easy",
      "result": "lost",
      "lives": 0,
      "stars": 0,
      "goldBars": 2,
      "waveReached": 5,
      "waves": 6,
      "leaked": 20,
      "earlyBonus": 0,
      "gameSeconds": 98.1,
      "wallSeconds": 0.05,
      "gamePerWall": 1962.0,
      "statistics": {
        "towers": [
          {
            "tower": 1,
            "kind": 4,
            "kills": 1,
            "damage": 61
          }
        ],
        "through": [
          {
            "wave": 1,
            "kind": 2,
            "count": 1
          },
          {
            "wave": 2,
            "kind": 3,
            "count": 2
          }
        ]
      }
    }
  ]
}
)");
}

} // namespace
