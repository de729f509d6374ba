#pragma once

#include <optional>
#include <string>

class BattleStats;

// The lose popup's hint, taken from the battle itself: the wave and the enemy kind that got
// through most, and a word on what stops that kind (judged from its definition file's values),
// in the language spoken. A kind is its "EnemyID", which names its file as the waves do.
struct LoseHint {
    std::string text;
    // The kind's head picture ("HeadPathFile"); empty when its file names none.
    std::string picture;
    // The kind's file gives it no name: the picture stands for it, and the text does not
    // name it.
    bool unnamed = false;

    // Nothing when no enemy got through.
    static std::optional<LoseHint> of(const BattleStats& stats);
};
