/*
 * Runs stopAdviceFor over a table of enemy traits to fix which rule wins: flying first, then
 * armour, then speed, with Numbers when none of them applies.
 */
#include <gtest/gtest.h>

#include "Classes/battlestats/StopAdvice.h"

namespace {

TEST(StopAdviceTest, FlyersFirstThenArmourThenSpeedElseNumbers) {
    struct Case {
        const char* kind;
        EnemyTraits traits;
        StopAdvice advice;
    };
    // Both marks are inclusive: armour equal to kHeavyArmour and a time equal to
    // kFastSecondsPerTile count, while a time of 0 or -1 falls to Numbers.
    const Case cases[] = {
        {"armoured flyer", {true, 6, 1.6f}, StopAdvice::Flyers},
        {"fast flyer", {true, 0, 0.5f}, StopAdvice::Flyers},
        {"armour at the mark", {false, kHeavyArmour, 0.5f}, StopAdvice::Armour},
        {"armour just below it", {false, kHeavyArmour - 0.1f, 1.5f}, StopAdvice::Numbers},
        {"fast, at the mark", {false, 0, kFastSecondsPerTile}, StopAdvice::Speed},
        {"hound", {false, 0, 0.75f}, StopAdvice::Speed},
        {"foot soldier", {false, 0, 1.2f}, StopAdvice::Numbers},
        {"no speed in the content", {false, 0, 0}, StopAdvice::Numbers},
        {"a speed that is no number", {false, 0, -1}, StopAdvice::Numbers},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stopAdviceFor(c.traits), c.advice) << c.kind;
    }
}

} // namespace
