/*
 * Picks one piece of advice per enemy kind; the first matching test wins, so an armoured flyer
 * gives Flyers.
 */
#include "Classes/battlestats/StopAdvice.h"

StopAdvice stopAdviceFor(const EnemyTraits& traits) {
    if (traits.flies) {
        return StopAdvice::Flyers;
    }
    if (traits.armour >= kHeavyArmour) {
        return StopAdvice::Armour;
    }
    if (traits.secondsPerTile > 0 && traits.secondsPerTile <= kFastSecondsPerTile) {
        return StopAdvice::Speed;
    }
    return StopAdvice::Numbers;
}
