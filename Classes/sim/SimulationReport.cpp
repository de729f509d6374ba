/*
 * Turns a list of finished battles into text, either as fixed-width rows with a line of totals or
 * as indented JSON. Both forms walk the battles in the order given and take the names of
 * difficulty and result from BattleOutcome, so they agree in wording. The table shows game time
 * through clock, while the JSON keeps times as numbers of seconds. The kills, damage and leaks of
 * a battle's statistics go into the JSON alone. Nothing is printed here: the caller gets a string.
 */
#include "Classes/sim/SimulationReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace {

// There is room for 255 characters and the closing zero; snprintf cuts off what is longer. The
// values travel as C variadic arguments, so a std::string must be passed as c_str() and each type
// must match its conversion.
std::string format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

nlohmann::ordered_json statistics(const BattleStats& stats) {
    // Starting from array() makes a battle without towers give [] instead of null; the leaks below
    // do the same.
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    for (const BattleStats::Tower& t : stats.towers()) {
        towers.push_back(
            {{"tower", t.tower}, {"kind", t.kind}, {"kills", t.kills}, {"damage", t.damage}});
    }
    nlohmann::ordered_json through = nlohmann::ordered_json::array();
    for (const BattleStats::Leak& leak : stats.leaks()) {
        through.push_back({{"wave", leak.wave}, {"kind", leak.kind}, {"count", leak.count}});
    }
    return {{"towers", towers}, {"through", through}};
}

} // namespace

std::string SimulationReport::clock(double seconds) {
    // Rounding to whole tenths comes first so that carries work out: 59.96 s is 600 tenths and
    // reads 1:00.0, not 0:60.0. 3725.5 s is 37255 tenths, which gives 1 hour, 62 % 60 = 2 minutes
    // and 5.5 seconds: 1:02:05.5.
    const long tenths = std::lround(seconds * 10);
    const long hours = tenths / 36000;
    const long minutes = tenths / 600 % 60;
    const double rest = static_cast<double>(tenths % 600) / 10;
    return hours > 0 ? format("%ld:%02ld:%04.1f", hours, minutes, rest)
                     : format("%ld:%04.1f", minutes, rest);
}

std::string SimulationReport::table(const std::string& player, int speed,
                                    const std::vector<BattleOutcome>& battles) {
    std::string text = format("player %s, speed x%d\n", player.c_str(), speed);
    text += "level  difficulty  result   lives  stars  gold  waves  leaked  bonus  game time  "
            "wall time  game/wall\n";
    int won = 0;
    int lost = 0;
    int stopped = 0;
    int gold = 0;
    double game = 0;
    double wall = 0;
    for (const BattleOutcome& b : battles) {
        const std::string waves = format("%d/%d", b.waveReached, b.waves);
        // The widths here line up with the heading above, so the two change together. The string
        // clock returns lives until the end of this statement, long enough for its c_str().
        text += format("%5d  %-10s  %-7s  %5d  %5d  %4d  %5s  %6d  %5d  %9s  %7.2f s  %8.0fx\n",
                       b.level, BattleOutcome::difficultyName(b.difficulty),
                       BattleOutcome::resultName(b.result), b.lives, b.stars, b.goldBars,
                       waves.c_str(), b.leaked, b.earlyBonus, clock(b.gameSeconds).c_str(),
                       b.wallSeconds, b.speedUp());
        won += b.result == BattleOutcome::Result::Won;
        lost += b.result == BattleOutcome::Result::Lost;
        stopped += b.result == BattleOutcome::Result::Stopped;
        gold += b.goldBars;
        game += b.gameSeconds;
        wall += b.wallSeconds;
    }
    // The last ratio is total game time over total wall time, so long battles weigh more than in
    // an average of the rows. An empty list has no wall time and shows 0x instead of dividing by
    // zero.
    text += format("%zu battles: %d won, %d lost, %d stopped; %d gold bars; %s of game time in "
                   "%.2f s (%.0fx)\n",
                   battles.size(), won, lost, stopped, gold, clock(game).c_str(), wall,
                   wall > 0 ? game / wall : 0.0);
    return text;
}

std::string SimulationReport::json(const std::string& player, int speed,
                                   const std::vector<BattleOutcome>& battles) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const BattleOutcome& b : battles) {
        // Each inner pair begins with a string, which is how nlohmann knows to build an object;
        // ordered_json keeps the keys in the order written. Times are rounded to thousandths,
        // 12.34567 becoming 12.346, and the ratio to tenths.
        rows.push_back({{"level", b.level},
                        {"difficulty", BattleOutcome::difficultyName(b.difficulty)},
                        {"result", BattleOutcome::resultName(b.result)},
                        {"lives", b.lives},
                        {"stars", b.stars},
                        {"goldBars", b.goldBars},
                        {"waveReached", b.waveReached},
                        {"waves", b.waves},
                        {"leaked", b.leaked},
                        {"earlyBonus", b.earlyBonus},
                        {"gameSeconds", std::round(b.gameSeconds * 1000) / 1000},
                        {"wallSeconds", std::round(b.wallSeconds * 1000) / 1000},
                        {"gamePerWall", std::round(b.speedUp() * 10) / 10},
                        {"statistics", statistics(b.stats)}});
    }
    nlohmann::ordered_json report = {{"player", player}, {"speed", speed}, {"battles", rows}};
    return report.dump(2) + "\n";
}
