#pragma once

#include <string>
#include <vector>

namespace platform {
class Array;
}

// What a wave will bring, kind by kind, as the HUD shows it before it comes: read from the
// wave's group texts ("id-count-level", the level's "Enemys") the way the enemy factory reads
// them, so the counts are the enemies the wave will make. A group the factory refuses (an id
// beyond the integers, more than a thousand enemies) makes none and shows none; groups of one
// kind add up, in the order the kinds first appear.
class WavePreview {
public:
    // Counts above this show as this many and a plus.
    static constexpr int kMostShown = 9999;

    struct Kind {
        int enemyId = 0;
        long long count = 0; // at least 1
        // The kind's definition file was found and read; else nothing is known of it.
        bool known = false;
        bool flies = false;
        // The kind's head picture ("HeadPathFile"), empty when unknown or the file is missing.
        std::string head;

        // "12", or "9999+" past kMostShown.
        std::string countText() const;
    };

    // The kinds of `wave` (an array of group texts; null or empty: none).
    static std::vector<Kind> read(const platform::Array* wave);
};
