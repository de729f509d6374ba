#pragma once

class TowerDataDef;

// What a tower fights with at one level, from its kind's definition (the bought skills
// included when the definition was read from the kind's writable copy): each statistic is
// base + base x factor x (level - 1), computed in 32-bit floats in that order. The towers set
// their statistics from it, and the rings show it, so what a ring says is what the tower does.
struct TowerStatistics {
    // A tower attacks at most once a frame.
    static constexpr float kFramesPerSecond = 60;

    // One statistic: the base value and what the levels above the first add to it.
    struct Figure {
        float base = 0;
        float increment = 0;
        float value() const { return increment + base; }
    };

    Figure interval; // seconds between two attacks ("AttFreq", "AttFreqRote")
    Figure range;    // map points ("AttackRange", "AttackRangeRote")
    Figure power;    // damage of one hit ("AttPower", "AttPowerRote")

    // At `level`; every figure 0 without a definition.
    static TowerStatistics of(const TowerDataDef* data, int level);

    // Attacks a second with this many seconds between two: the reload's inverse, and at most
    // one a frame (an interval of zero or below, which a skill can write, fires every frame).
    static float shotsPerSecond(float interval);
};
