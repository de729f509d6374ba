/*
 * Works out a tower's interval, range and power for a level from the text values of its
 * definition, and turns an interval into a rate of fire.
 */
#include "Classes/towerstats/TowerStatistics.h"

#include "Classes/defs/TowerDataDef.h"
#include "platform/core/String.h"

namespace {

float decimal(const platform::String* text) {
    return text ? text->floatValue() : 0.0f;
}

// A base of 40 with factor 0.5 at level 3 gives an increment of 40 x 0.5 x 2 = 40, so value() is
// 80; level 1 adds nothing.
TowerStatistics::Figure figure(const platform::String* base, const platform::String* factor,
                               float levelsAbove) {
    TowerStatistics::Figure out;
    out.base = decimal(base);
    out.increment = out.base * decimal(factor) * levelsAbove;
    return out;
}

} // namespace

TowerStatistics TowerStatistics::of(const TowerDataDef* data, int level) {
    TowerStatistics stats;
    if (!data) {
        return stats;
    }
    const auto levelsAbove = static_cast<float>(level - 1);
    stats.interval = figure(data->getAttFreq(), data->getAttFreqRote(), levelsAbove);
    stats.range = figure(data->getAttackRange(), data->getAttackRangeRote(), levelsAbove);
    stats.power = figure(data->getAttPower(), data->getAttPowerRote(), levelsAbove);
    return stats;
}

float TowerStatistics::shotsPerSecond(float interval) {
    // Written as a negated greater-than so that NaN also takes this branch, along with zero,
    // negative and very short intervals.
    if (!(interval > 1.0f / kFramesPerSecond)) {
        return kFramesPerSecond;
    }
    return 1.0f / interval;
}
