#pragma once

// Whom a tower shoots among the enemies it may attack. Each tower keeps its own choice, the
// first one until the player changes it on the upgrade ring.
enum class TargetChoice {
    First,     // the first in the wave's list order: the battle's own rule, and the default
    Last,      // the last in list order: the latest to have entered
    Strongest, // the most hit points left (the first of them on a tie)
    Closest,   // the least distance from the tower (the first of them on a tie)
};

namespace target_choice {
inline constexpr int kCount = 4;

// The choice after `choice` when the ring's button is tapped, the last one going round to the
// first.
inline TargetChoice next(TargetChoice choice) {
    return static_cast<TargetChoice>((static_cast<int>(choice) + 1) % kCount);
}
} // namespace target_choice
