/*
 * Calls per-frame updates and interval timers as time advances. Updates are kept sorted by
 * priority, timers in the order they were added; both lists share their entries with the snapshots
 * that update() walks. A callback may therefore change the lists during a tick, and flags on the
 * shared entries tell the tick what has been removed or paused. Targets are only compared by
 * address here, so a target has to be unscheduled before it dies or its callbacks go on being
 * called.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

namespace platform {

namespace {
// Steps summed over a second differ from the exact sum by far less than this; without it a
// 0.5 s timer at 1/60 s could wait one frame too long for the 30th step's rounding.
constexpr double kTimeTolerance = 1e-6;

using Callback = std::shared_ptr<const std::function<void(float)>>;

Callback share(std::function<void(float)> callback) {
    return std::make_shared<const std::function<void(float)>>(std::move(callback));
}

template <class Entries, class Match> void removeWhere(Entries& entries, Match match) {
    auto kept = std::remove_if(entries.begin(), entries.end(), [&](const auto& entry) {
        if (match(*entry)) {
            // Erasing from the list does not touch a running tick's snapshot; this flag is what
            // makes the tick skip the entry.
            entry->removed = true;
            return true;
        }
        return false;
    });
    entries.erase(kept, entries.end());
}
} // namespace

// The callbacks sit behind their own shared pointer so that replacing one while it runs
// (a callback that schedules itself again) leaves the running function intact.
struct Scheduler::UpdateEntry {
    const void* target;
    // Lower values run first.
    int priority;
    bool paused;
    Callback callback;
    bool removed = false;
};

struct Scheduler::TimerEntry {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    // Firings after the first one: 0 fires once, 2 fires three times.
    unsigned repeat;
    double delay;
    bool paused;
    // Time counted towards the delay, and once that is over, towards the next interval.
    double elapsed = 0;
    bool delayDone = false;
    unsigned timesFired = 0;
    bool removed = false;
};

Scheduler* Scheduler::create() {
    auto* scheduler = new Scheduler();
    scheduler->autorelease();
    return scheduler;
}

Scheduler::~Scheduler() {
    // Marks the entries removed too, so a tick still holding a snapshot runs none of the remaining
    // ones.
    unscheduleAll();
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               std::function<void(float)> update) {
    auto existing = std::find_if(updates_.begin(), updates_.end(),
                                 [&](const auto& entry) { return entry->target == target; });
    std::shared_ptr<UpdateEntry> entry;
    if (existing != updates_.end()) {
        // Kept as the same entry so a tick in progress neither skips nor repeats it.
        entry = *existing;
        // Taken out before its priority changes, because the search below needs a sorted list.
        updates_.erase(existing);
        entry->priority = priority;
        entry->paused = paused;
        entry->callback = share(std::move(update));
    } else {
        entry = std::make_shared<UpdateEntry>(
            UpdateEntry{target, priority, paused, share(std::move(update))});
    }
    // Finds the place after all entries of equal priority, so equals run in the order they were
    // scheduled; scheduling again moves a target behind its equals.
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    removeWhere(updates_, [&](const UpdateEntry& entry) { return entry.target == target; });
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const auto& entry) { return entry->target == target; });
}

// Target and key together identify a timer. Scheduling the same pair again reuses the entry but
// restarts its delay, interval and firing count.
void Scheduler::schedule(const void* target, const std::string& key,
                         std::function<void(float)> callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    auto existing = std::find_if(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry->target == target && entry->key == key;
    });
    std::shared_ptr<TimerEntry> entry;
    if (existing != timers_.end()) {
        entry = *existing;
    } else {
        entry = std::make_shared<TimerEntry>();
        entry->target = target;
        entry->key = key;
        timers_.push_back(entry);
    }
    entry->callback = share(std::move(callback));
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    entry->paused = paused;
    entry->elapsed = 0;
    // Without a delay the first firing comes after one interval; with one, it comes as the delay
    // ends.
    entry->delayDone = entry->delay <= 0;
    entry->timesFired = 0;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    removeWhere(timers_, [&](const TimerEntry& entry) {
        return entry.target == target && entry.key == key;
    });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry->target == target && entry->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    removeWhere(timers_, [&](const TimerEntry& entry) { return entry.target == target; });
}

void Scheduler::unscheduleAll() {
    removeWhere(updates_, [](const UpdateEntry&) { return true; });
    removeWhere(timers_, [](const TimerEntry&) { return true; });
}

// Affects only entries that exist now; one scheduled later takes its own paused argument. A paused
// timer keeps the time it has counted.
void Scheduler::pauseTarget(const void* target) {
    for (auto& entry : updates_) {
        entry->paused = entry->paused || entry->target == target;
    }
    for (auto& entry : timers_) {
        entry->paused = entry->paused || entry->target == target;
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& entry : updates_) {
        entry->paused = entry->paused && entry->target != target;
    }
    for (auto& entry : timers_) {
        entry->paused = entry->paused && entry->target != target;
    }
}

// One paused entry is enough, even if others of the same target are running. A target with no
// entries counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
    auto pausedHere = [&](const auto& entry) { return entry->target == target && entry->paused; };
    return std::any_of(updates_.begin(), updates_.end(), pausedHere) ||
           std::any_of(timers_.begin(), timers_.end(), pausedHere);
}

void Scheduler::update(double dt) {
    const double step = dt * timeScale_;

    // Snapshots of what was scheduled when the tick began: callbacks may add and remove
    // entries (their own included) at will.
    const auto updates = updates_;
    // Taken before the updates run, so a timer that an update adds starts counting on the next
    // tick.
    const auto timers = timers_;
    for (const auto& entry : updates) {
        // Checked at each entry's turn, so an earlier callback in the same tick can still remove
        // or pause it.
        if (entry->removed || entry->paused) {
            continue;
        }
        // This copy keeps the function alive if the callback replaces or unschedules itself.
        Callback callback = entry->callback;
        (*callback)(static_cast<float>(step));
    }

    for (const auto& entry : timers) {
        if (entry->removed || entry->paused) {
            continue;
        }
        // Answers whether the timer goes on after this firing.
        auto fire = [&](double given) {
            ++entry->timesFired;
            // With repeat 2, the third firing makes 3 > 2 and is the last.
            bool lastFiring = entry->repeat != kRepeatForever && entry->timesFired > entry->repeat;
            if (lastFiring) {
                // Removed before the call, so that a callback scheduling the same key again
                // creates a new entry that stays.
                unschedule(entry->target, entry->key);
            }
            Callback callback = entry->callback;
            (*callback)(static_cast<float>(given));
            // Pausing inside the callback also ends the catching up; the time left over waits in
            // the entry.
            return !lastFiring && !entry->removed && !entry->paused;
        };

        entry->elapsed += step;
        if (!entry->delayDone) {
            if (entry->elapsed + kTimeTolerance < entry->delay) {
                continue;
            }
            // Time beyond the delay counts towards the first interval: delay 1 reached at 1.25
            // leaves 0.25.
            entry->elapsed -= entry->delay;
            entry->delayDone = true;
            if (!fire(entry->interval > 0 ? entry->interval : step) || entry->interval <= 0) {
                continue; // an every-tick timer fires once per tick
            }
        } else if (entry->interval <= 0) {
            // One firing covers the whole step, so nothing is carried over, including what a delay
            // left behind.
            entry->elapsed = 0;
            fire(step);
            continue;
        }
        // Catches up after a long step: interval 0.25 with 0.6 elapsed fires twice and keeps 0.1.
        // Subtracting the interval instead of resetting to zero stops the timer drifting. Each
        // firing is given the interval, not the step.
        while (entry->elapsed + kTimeTolerance >= entry->interval) {
            entry->elapsed -= entry->interval;
            if (!fire(entry->interval)) {
                break;
            }
        }
    }
}

} // namespace platform
