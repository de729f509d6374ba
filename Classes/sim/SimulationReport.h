#pragma once

#include <string>
#include <vector>

#include "Classes/sim/BattleOutcome.h"

// The simulated battles as the designer reads them: a table, one row per level and
// difficulty, or the same fields as JSON.
class SimulationReport {
public:
    static std::string table(const std::string& player, int speed,
                             const std::vector<BattleOutcome>& battles);
    static std::string json(const std::string& player, int speed,
                            const std::vector<BattleOutcome>& battles);
    // "m:ss.s" (or "h:mm:ss.s") of game time.
    static std::string clock(double seconds);
};
