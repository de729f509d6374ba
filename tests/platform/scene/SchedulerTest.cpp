/*
 * Drives a scheduler by hand with fixed time steps and compares the order and the frames of its
 * callbacks with exact lists. Two kinds of entry are covered: per-frame updates sorted by
 * priority, and keyed timers with an interval, a repeat count and a delay, which run after the
 * updates of a tick. Callbacks append to a shared list or bump a counter, so what ran, and when,
 * can be read after the ticks. The later tests change the schedule from inside a callback, where
 * entries are added, replaced or removed while the scheduler is walking through them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Scheduler.h"

using platform::kRepeatForever;
using platform::RefPtr;
using platform::Scheduler;

namespace {

// One frame at 60 per second, so a time in seconds times 60 gives the frame count: 0.5 s is 30
// steps.
constexpr double kStep = 1.0 / 60.0;

// Holds one scheduler, the call list and the target addresses, all new for each test. Targets are
// identified by address alone, so the integers behind them are not used.
class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::AutoreleasePool::shared().drain(); }

    // The reference held here keeps the scheduler alive when the pool is drained; it is let go
    // with the fixture, after TearDown.
    RefPtr<Scheduler> scheduler{Scheduler::create()};
    std::vector<std::string> calls;
    // Distinct target addresses.
    int targets[8] = {};

    // The name is captured by value because the callback runs after this call has returned.
    // Calling again with the same index addresses the same target and so replaces its update.
    void scheduleNamedUpdate(int index, int priority, const std::string& name) {
        scheduler->scheduleUpdate(&targets[index], priority, false,
                                  [this, name](float) { calls.push_back(name); });
    }
};

// Priorities 20, 10, 40, -5, 10, 0 are given out of order; the two tens must keep the order in
// which they were scheduled, b before e.
TEST_F(SchedulerTest, UpdatesRunBySmallerPriorityThenSchedulingOrder) {
    scheduleNamedUpdate(0, 20, "a20");
    scheduleNamedUpdate(1, 10, "b10");
    scheduleNamedUpdate(2, 40, "c40");
    scheduleNamedUpdate(3, -5, "d-5");
    scheduleNamedUpdate(4, 10, "e10");
    scheduleNamedUpdate(5, 0, "f0");
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"d-5", "f0", "b10", "e10", "a20", "c40"}));
}

TEST_F(SchedulerTest, ReschedulingAnUpdateMovesItToItsNewPriority) {
    scheduleNamedUpdate(0, 0, "a");
    scheduleNamedUpdate(1, 5, "b");
    // The same target again, from priority 0 to 10: it now runs after b at 5, and once, not twice.
    scheduleNamedUpdate(0, 10, "a");
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeUntilResumed) {
    int fired = 0;
    // The numbers after the callback are the interval, the repeat count and the delay.
    scheduler->schedule(
        &targets[0], "t", [&](float) { ++fired; }, 0.5f, kRepeatForever, 0, false);
    scheduleNamedUpdate(0, 0, "update");
    for (int i = 0; i < 20; ++i) {
        scheduler->update(kStep);
    }
    scheduler->pauseTarget(&targets[0]);
    EXPECT_TRUE(scheduler->isTargetPaused(&targets[0]));
    // These 100 steps amount to more than three intervals, yet must add nothing to the timer or to
    // the update calls.
    for (int i = 0; i < 100; ++i) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(calls.size(), 20u);
    scheduler->resumeTarget(&targets[0]);
    // 20 steps before the pause and 9 after make 29, one short of the 30 that fill 0.5 s.
    for (int i = 0; i < 9; ++i) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(fired, 0);
    scheduler->update(kStep); // the 30th unpaused step
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(calls.size(), 30u);
}

// Each target's entries are found by the target: pausing, unscheduling and scheduling again
// must reach that target's entries alone and leave everyone's order as it was.
TEST_F(SchedulerTest, ATargetsEntriesAreReachedWithoutTouchingTheOthers) {
    // Every target gets an update, with its index as priority, and a timer under the same key "t";
    // interval 0 makes the timer fire on each tick.
    for (int i = 0; i < 4; ++i) {
        scheduleNamedUpdate(i, i, "u" + std::to_string(i));
        scheduler->schedule(
            &targets[i], "t", [this, i](float) { calls.push_back("t" + std::to_string(i)); }, 0,
            kRepeatForever, 0, false);
    }
    // Target 1 is silenced as a whole, target 2 loses both entries and target 3 loses its timer
    // but keeps its update. That leaves u0, u3 and t0.
    scheduler->pauseTarget(&targets[1]);
    scheduler->unscheduleAllForTarget(&targets[2]);
    scheduler->unschedule(&targets[3], "t");
    EXPECT_TRUE(scheduler->isTargetPaused(&targets[1]));
    EXPECT_FALSE(scheduler->isTargetPaused(&targets[0]));
    EXPECT_FALSE(scheduler->isUpdateScheduled(&targets[2]));
    EXPECT_FALSE(scheduler->isScheduled(&targets[3], "t"));
    EXPECT_TRUE(scheduler->isUpdateScheduled(&targets[3]));
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"u0", "u3", "t0"}));

    // Scheduled again after going: a new entry at the end of the timers, before the tick.
    calls.clear();
    scheduler->schedule(
        &targets[2], "t", [this](float) { calls.push_back("t2 again"); }, 0, kRepeatForever, 0,
        false);
    // A resumed timer takes up its old place, so t1 comes before the newly added entry of target
    // 2.
    scheduler->resumeTarget(&targets[1]);
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"u0", "u1", "u3", "t0", "t1", "t2 again"}));

    scheduler->unscheduleAll();
    EXPECT_FALSE(scheduler->isUpdateScheduled(&targets[0]));
    // Pausing acts on existing entries: with none left, the pause is not remembered for the
    // target.
    scheduler->pauseTarget(&targets[0]);
    EXPECT_FALSE(scheduler->isTargetPaused(&targets[0])) << "nothing left to pause";
    calls.clear();
    scheduler->update(kStep);
    EXPECT_TRUE(calls.empty());
}

// A timer fires exactly on the frame where its interval has accumulated, and keeps doing so
// over a long run: the carried-over remainder means no drift.
TEST_F(SchedulerTest, IntervalTimerFiresOnTimeWithoutDrift) {
    std::vector<int> firingFrames;
    int frame = 0;
    // The callback captures the frame counter by reference, and the loop below advances that same
    // variable, so each firing records the frame it happened on.
    scheduler->schedule(
        &targets[0], "half",
        [&](float dt) {
            firingFrames.push_back(frame);
            // The callback is handed the whole interval of 0.5, not the 1/60 step that completed
            // it.
            EXPECT_FLOAT_EQ(dt, 0.5f);
        },
        0.5f, kRepeatForever, 0, false);
    // 3600 frames are 60 seconds, which gives 120 firings; firing i belongs on frame 30 * (i + 1),
    // from 30 up to 3600.
    for (frame = 1; frame <= 60 * 60; ++frame) {
        scheduler->update(kStep);
    }
    ASSERT_EQ(firingFrames.size(), 120u);
    for (std::size_t i = 0; i < firingFrames.size(); ++i) {
        EXPECT_EQ(firingFrames[i], static_cast<int>(30 * (i + 1))) << "firing " << i;
    }
}

TEST_F(SchedulerTest, RoundedStepsReachTheIntervalOnTheExpectedFrame) {
    // Ten steps of 0.1 sum to just under 1 in binary; a 1 s timer must still fire on the 10th.
    int fired = 0;
    int firedOn = 0;
    scheduler->schedule(
        &targets[0], "t", [&](float) { ++fired; }, 1.0f, kRepeatForever, 0, false);
    // The loop ends once the timer has fired, so firedOn keeps the firing frame. Since it would
    // also reach 10 without a firing, the count is checked as well.
    for (int frame = 1; frame <= 10 && fired == 0; ++frame) {
        scheduler->update(0.1);
        firedOn = frame;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedOn, 10);
}

// One timer setting and the frames it must fire on. An interval of 0 means every frame, and a
// delay, where given, takes the place of the first interval.
struct TimerCase {
    // Used as the suffix of the test's name, so it must be unique and hold characters that
    // GoogleTest accepts there.
    const char* name;
    float interval;
    // Counts the firings after the first: 2 gives three firings, 0 gives one.
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames; // frames (1-based) on which the timer fires, in 60 frames
};

class TimerScheduleTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

// Runs one case for 60 frames. The whole list is compared, so an extra firing after the repeats
// are used up fails just as a late or missing one does.
TEST_P(TimerScheduleTest, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    std::vector<int> frames;
    int frame = 0;
    scheduler->schedule(
        &targets[0], "t", [&](float) { frames.push_back(frame); }, c.interval, c.repeat, c.delay,
        false);
    for (frame = 1; frame <= 60; ++frame) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(frames, c.expectedFrames);
}

// With a delay of 0.5 and an interval of 0.1 the first firing is on frame 30, not 36, and the next
// follow 6 frames apart. For 0.01 against a step of 0.01667, frame 1 fires once and carries
// 0.00667, frame 2 reaches 0.02333 and fires twice, and frame 3 fires the last two of five.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerScheduleTest,
    ::testing::Values(TimerCase{"EveryFrameThreeTimes", 0, 2, 0, {1, 2, 3}},
                      TimerCase{"OnceAfterDelay", 0, 0, 0.25f, {15}},
                      TimerCase{"DelayThenInterval", 0.1f, 2, 0.5f, {30, 36, 42}},
                      TimerCase{"IntervalRepeatOnce", 0.2f, 1, 0, {12, 24}},
                      TimerCase{"EveryFrameAfterDelay", 0, 3, 0.8f, {48, 49, 50, 51}},
                      // A tick longer than the interval fires as often as the interval fits.
                      TimerCase{"ShorterThanAFrame", 0.01f, 4, 0, {1, 2, 2, 3, 3}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

// At scale 0 the update is still called on every tick, with a step of 0, while the timer gathers
// no time. 15 steps before the freeze and 15 after it complete the 0.5 s.
TEST_F(SchedulerTest, TimeScaleZeroFreezesTimersButUpdatesGetZero) {
    std::vector<float> updateSteps;
    int fired = 0;
    scheduler->scheduleUpdate(&targets[0], 0, false, [&](float dt) { updateSteps.push_back(dt); });
    scheduler->schedule(
        &targets[1], "t", [&](float) { ++fired; }, 0.5f, kRepeatForever, 0, false);
    for (int i = 0; i < 15; ++i) {
        scheduler->update(kStep);
    }
    scheduler->setTimeScale(0);
    for (int i = 0; i < 600; ++i) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(fired, 0);
    ASSERT_EQ(updateSteps.size(), 615u);
    // Index 14 is the last step before the freeze and index 15 the first one at scale 0, so the
    // change applies from the very next tick.
    EXPECT_FLOAT_EQ(updateSteps[14], static_cast<float>(kStep));
    EXPECT_EQ(updateSteps[15], 0.0f);
    EXPECT_EQ(updateSteps.back(), 0.0f);

    scheduler->setTimeScale(1);
    for (int i = 0; i < 14; ++i) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(fired, 0);
    scheduler->update(kStep); // 15 + 15 scaled steps
    EXPECT_EQ(fired, 1);

    scheduler->setTimeScale(2);
    updateSteps.clear();
    scheduler->update(kStep);
    EXPECT_FLOAT_EQ(updateSteps.at(0), static_cast<float>(2 * kStep));
}

// All three share priority 0 and would run as a, b, c. In the first tick a removes c before its
// turn and then itself, which must not make the scheduler skip b; the second tick finds b alone.
TEST_F(SchedulerTest, UnschedulingDuringATickSkipsThoseNotYetCalled) {
    // a removes c (later in the tick) and itself; b stays.
    scheduler->scheduleUpdate(&targets[0], 0, false, [this](float) {
        calls.push_back("a");
        scheduler->unscheduleUpdate(&targets[2]);
        scheduler->unscheduleUpdate(&targets[0]);
    });
    scheduleNamedUpdate(1, 0, "b");
    scheduleNamedUpdate(2, 0, "c");
    scheduler->update(kStep);
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(SchedulerTest, SchedulingDuringATickStartsOnTheNextTick) {
    scheduler->scheduleUpdate(&targets[0], 10, false, [this](float) {
        calls.push_back("a");
        // True in the first tick only, so the new entries are added once.
        if (!scheduler->isUpdateScheduled(&targets[1])) {
            // A smaller priority: it would come first if it ran in this tick.
            scheduleNamedUpdate(1, -10, "new");
            // Timers run after updates, so this one could still have been reached in the current
            // tick; it has to wait for the next one as well.
            scheduler->schedule(
                &targets[2], "timer", [this](float) { calls.push_back("timer"); }, 0,
                kRepeatForever, 0, false);
        }
    });
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "new", "a", "timer"}));
}

// Tick 1 logs "first" and "first again" from the old function, tick 2 runs the replacement, which
// removes itself, and ticks 3 and 4 must add nothing.
TEST_F(SchedulerTest, ATimerMayRescheduleAndUnscheduleItselfSafely) {
    // The callback replaces its own timer (destroying the function it runs in, were it not
    // kept alive) and captures a string to catch use after free under the sanitizer.
    std::string tag = "first";
    scheduler->schedule(
        &targets[0], "t",
        [this, tag](float) {
            calls.push_back(tag);
            scheduler->schedule(
                &targets[0], "t",
                [this](float) {
                    calls.push_back("second");
                    scheduler->unschedule(&targets[0], "t");
                },
                0, kRepeatForever, 0, false);
            // Reads the captured string after the timer holding it was replaced, so the running
            // function must be kept until it returns.
            calls.push_back(tag + " again");
        },
        0, kRepeatForever, 0, false);
    for (int i = 0; i < 4; ++i) {
        scheduler->update(kStep);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first again", "second"}));
    EXPECT_FALSE(scheduler->isScheduled(&targets[0], "t"));
}

// Both timers are due in the first tick and the killer was scheduled first, so the victim is
// removed just before its turn. The second tick shows that neither comes back.
TEST_F(SchedulerTest, ATimerUnscheduledByAnEarlierTimerIsNotCalled) {
    scheduler->schedule(
        &targets[0], "killer",
        [this](float) {
            calls.push_back("killer");
            scheduler->unscheduleAllForTarget(&targets[1]);
        },
        0, 0, 0, false);
    scheduler->schedule(
        &targets[1], "victim", [this](float) { calls.push_back("victim"); }, 0, kRepeatForever, 0,
        false);
    scheduler->update(kStep);
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

// With a repeat of 0 the timer fires once and removes its entry, so the same target and key can be
// scheduled anew. The additional tick at the end shows that the second timer fires just once too.
TEST_F(SchedulerTest, AFinishedTimerIsGoneAndItsKeyFree) {
    scheduler->schedule(
        &targets[0], "t", [this](float) { calls.push_back("once"); }, 0, 0, 0, false);
    scheduler->update(kStep);
    EXPECT_FALSE(scheduler->isScheduled(&targets[0], "t"));
    scheduler->schedule(
        &targets[0], "t", [this](float) { calls.push_back("again"); }, 0, 0, 0, false);
    scheduler->update(kStep);
    scheduler->update(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "again"}));
}

} // namespace
