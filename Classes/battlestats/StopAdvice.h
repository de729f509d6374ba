#pragma once

// What stops an enemy kind, judged from its own content values in this order: a flyer needs
// towers that reach the sky; heavy armour needs hits that go through it; a fast kind needs
// towers all along the road; any other falls to more towers and upgrades.
enum class StopAdvice { Flyers, Armour, Speed, Numbers };

struct EnemyTraits {
    bool flies = false;       // "IsFly"
    float armour = 0;         // "Defence", taken off every hit
    float secondsPerTile = 0; // "Speed"; 0 or less when the content gives none
};

// Armour from which a light tower's hits do little; a walk at most this many seconds a tile is
// fast.
inline constexpr float kHeavyArmour = 5.0f;
inline constexpr float kFastSecondsPerTile = 1.0f;

StopAdvice stopAdviceFor(const EnemyTraits& traits);
