#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

// A timer's repeat count that never runs out.
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

// Calls per-frame updates and interval timers on targets. A target is any object address (a
// node, a controller); the scheduler neither retains nor dereferences it, so whoever schedules
// must unschedule before the target dies (Node does so in cleanup and in its destructor).
//
// One tick (`update`) runs the per-frame updates in priority order (smaller first, equal
// priorities in the order they were scheduled), then the timers in the order they were
// scheduled. Scheduling or unscheduling anything from inside a callback is safe: entries added
// during a tick first run on the next tick, entries removed during a tick are not called again
// in it, and the entry that is running stays alive until its callback returns.
class Scheduler : public Ref {
public:
    static Scheduler* create();

    // Multiplies every step: 0 freezes interval timers (and, through the director, timed
    // actions) while per-frame updates still get called, with dt 0.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One per-frame update per target; scheduling it again changes its priority and callback.
    void scheduleUpdate(const void* target, int priority, bool paused,
                        std::function<void(float)> update);
    // For a target with an `update(float)` member.
    template <class T> void scheduleUpdateForTarget(T* target, int priority, bool paused) {
        scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // A timer named `key` on the target: after `delay` (0 = none) it fires, then every
    // `interval` seconds (0 = every tick), `repeat` more times (kRepeatForever = until
    // unscheduled), so it fires repeat + 1 times in all. Time carries over between firings, so
    // a timer does not drift at a fixed step; a tick longer than the interval fires it as
    // often as the interval fits. The callback gets the interval (or the tick's step for
    // interval 0). Scheduling an existing key replaces that timer.
    void schedule(const void* target, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    // The target's update and all its timers.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pausing holds the target's update and timers (their elapsed time too) until resumed.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One tick of `dt` seconds, scaled by the time scale.
    void update(double dt);

private:
    struct UpdateEntry;
    struct TimerEntry;

    Scheduler() = default;
    ~Scheduler() override;

    // One target's live entries.
    struct TargetEntries {
        std::shared_ptr<UpdateEntry> update;
        std::vector<std::shared_ptr<TimerEntry>> timers;
    };

    TargetEntries* entriesOf(const void* target);
    const TargetEntries* entriesOf(const void* target) const;
    void forgetIfEmpty(const void* target);
    // Drops the entries marked removed from the ordered lists.
    void compact();

    float timeScale_ = 1.0f;
    // Sorted by priority, then by scheduling order; shared so a tick can hold a snapshot. An
    // unscheduled entry is marked removed at once and leaves these lists at the next tick.
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<TimerEntry>> timers_;
    // The same live entries by target: every node pauses and resumes its own on entering and
    // leaving the stage, which must not cost a pass over everyone's.
    std::unordered_map<const void*, TargetEntries> byTarget_;
};

} // namespace platform
