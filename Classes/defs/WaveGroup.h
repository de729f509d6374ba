#pragma once

#include <optional>
#include <string>

// One group of a wave, "id-count-level": that many enemies of that id, scaled to that wave
// level (0: no scaling). The enemy factory makes the enemies from it and the content check
// checks it, so both read the text the same way.
struct WaveGroup {
    // No designer's wave needs more in one group; ten thousand freeze the wave launch.
    static constexpr int kMostEnemies = 1000;

    int enemyId = 0;
    int count = 0; // 0 or less makes no enemies
    float level = 0;

    // The fields read as decimals and the id and count truncated toward zero. None when the id
    // is not a whole number that fits an int or the count is above kMostEnemies; `fault` then
    // says why.
    static std::optional<WaveGroup> read(const std::string& text, std::string& fault);
};
