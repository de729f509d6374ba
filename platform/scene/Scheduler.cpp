/*
 * Runs per-frame callbacks and keyed timers for targets known by address. Each entry is shared
 * between a list that gives the running order and a per-target record used for lookups. Removing
 * an entry flags it and drops it from the record; the next tick clears it from the list. A tick
 * scales its step, copies both lists, runs the updates by priority and then the timers, and checks
 * the flags before each entry, so removals and pauses made by a callback take effect within the
 * same tick.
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

} // namespace

// The callbacks sit behind their own shared pointer so that replacing one while it runs
// (a callback that schedules itself again) leaves the running function intact.
struct Scheduler::UpdateEntry {
    const void* target;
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
    unsigned repeat;
    double delay;
    bool paused;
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
    unscheduleAll();
}

Scheduler::TargetEntries* Scheduler::entriesOf(const void* target) {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : &found->second;
}

const Scheduler::TargetEntries* Scheduler::entriesOf(const void* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : &found->second;
}

// Drops the target's record once it holds neither an update nor a timer. A pointer obtained from
// entriesOf must not be used after this call.
void Scheduler::forgetIfEmpty(const void* target) {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end() && !found->second.update && found->second.timers.empty()) {
        byTarget_.erase(found);
    }
}

// Runs at the start of a tick, not at removal, so an entry unscheduled on its own, with whatever
// its callback captured, can stay in memory until the next tick.
void Scheduler::compact() {
    std::erase_if(updates_, [](const auto& entry) { return entry->removed; });
    std::erase_if(timers_, [](const auto& entry) { return entry->removed; });
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               std::function<void(float)> update) {
    TargetEntries& own = byTarget_[target];
    std::shared_ptr<UpdateEntry> entry = own.update;
    if (entry) {
        // Kept as the same entry so a tick in progress neither skips nor repeats it.
        updates_.erase(std::find(updates_.begin(), updates_.end(), entry));
        entry->priority = priority;
        entry->paused = paused;
        entry->callback = share(std::move(update));
    } else {
        entry = std::make_shared<UpdateEntry>(
            UpdateEntry{target, priority, paused, share(std::move(update))});
        own.update = entry;
    }
    // upper_bound puts the entry behind those of equal priority: priority 0 goes to index 3 of -1,
    // 0, 0, 5. A rescheduled entry moves behind its equals too.
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    TargetEntries* own = entriesOf(target);
    if (!own || !own->update) {
        return;
    }
    // The flag stops an update still waiting in the current tick. Scheduling again afterwards
    // makes a new entry, which a tick in progress does not see.
    own->update->removed = true;
    own->update.reset();
    forgetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetEntries* own = entriesOf(target);
    return own && own->update;
}

void Scheduler::schedule(const void* target, const std::string& key,
                         std::function<void(float)> callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    TargetEntries& own = byTarget_[target];
    auto existing = std::find_if(own.timers.begin(), own.timers.end(),
                                 [&](const auto& entry) { return entry->key == key; });
    std::shared_ptr<TimerEntry> entry;
    // Scheduling an existing key restarts that timer, with elapsed time and firing count back at
    // zero. It keeps its place in the running order, unlike a rescheduled update.
    if (existing != own.timers.end()) {
        entry = *existing;
    } else {
        entry = std::make_shared<TimerEntry>();
        entry->target = target;
        entry->key = key;
        timers_.push_back(entry);
        own.timers.push_back(entry);
    }
    entry->callback = share(std::move(callback));
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    entry->paused = paused;
    entry->elapsed = 0;
    // Without a delay the timer waits a full interval before it first fires; with one it fires as
    // soon as the delay ends.
    entry->delayDone = entry->delay <= 0;
    entry->timesFired = 0;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    TargetEntries* own = entriesOf(target);
    if (!own) {
        return;
    }
    std::erase_if(own->timers, [&](const auto& entry) {
        if (entry->key != key) {
            return false;
        }
        entry->removed = true;
        return true;
    });
    forgetIfEmpty(target);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    const TargetEntries* own = entriesOf(target);
    return own && std::any_of(own->timers.begin(), own->timers.end(),
                              [&](const auto& entry) { return entry->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) {
        return;
    }
    if (found->second.update) {
        found->second.update->removed = true;
    }
    for (const auto& entry : found->second.timers) {
        entry->removed = true;
    }
    byTarget_.erase(found);
}

void Scheduler::unscheduleAll() {
    for (const auto& entry : updates_) {
        entry->removed = true;
    }
    for (const auto& entry : timers_) {
        entry->removed = true;
    }
    // Clearing the lists alone would not stop a tick in progress, which works on its own copies;
    // the flags set above do.
    updates_.clear();
    timers_.clear();
    byTarget_.clear();
}

// Affects the entries that exist now; one scheduled later takes the flag it is given. A timer's
// elapsed time stands still while paused.
void Scheduler::pauseTarget(const void* target) {
    if (TargetEntries* own = entriesOf(target)) {
        if (own->update) {
            own->update->paused = true;
        }
        for (const auto& entry : own->timers) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntries* own = entriesOf(target)) {
        if (own->update) {
            own->update->paused = false;
        }
        for (const auto& entry : own->timers) {
            entry->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetEntries* own = entriesOf(target);
    if (!own) {
        return false;
    }
    return (own->update && own->update->paused) ||
           std::any_of(own->timers.begin(), own->timers.end(),
                       [](const auto& entry) { return entry->paused; });
}

void Scheduler::update(double dt) {
    const double step = dt * timeScale_;

    compact();
    // Snapshots of what was scheduled when the tick began: callbacks may add and remove
    // entries (their own included) at will.
    const auto updates = updates_;
    const auto timers = timers_;
    for (const auto& entry : updates) {
        if (entry->removed || entry->paused) {
            continue;
        }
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
            // The first firing is not a repeat: with repeat 2 the timer fires on counts 1, 2 and
            // 3, and the third is the last.
            bool lastFiring = entry->repeat != kRepeatForever && entry->timesFired > entry->repeat;
            if (lastFiring) {
                // Done before the call, so that a callback scheduling the same key again gets a
                // new entry instead of having its new timer removed afterwards.
                unschedule(entry->target, entry->key);
            }
            Callback callback = entry->callback;
            (*callback)(static_cast<float>(given));
            // A timer paused by its own callback stops catching up; the elapsed time left over
            // stays for when it resumes.
            return !lastFiring && !entry->removed && !entry->paused;
        };

        entry->elapsed += step;
        if (!entry->delayDone) {
            if (entry->elapsed + kTimeTolerance < entry->delay) {
                continue;
            }
            // Time beyond the delay counts towards the next firing. With delay 1, interval 0.5 and
            // a first step of 1.6, the timer fires here, fires again in the loop below and keeps
            // 0.1.
            entry->elapsed -= entry->delay;
            entry->delayDone = true;
            if (!fire(entry->interval > 0 ? entry->interval : step) || entry->interval <= 0) {
                continue; // an every-tick timer fires once per tick
            }
        } else if (entry->interval <= 0) {
            entry->elapsed = 0;
            fire(step);
            continue;
        }
        // One long step can hold several intervals: 1.2 elapsed at interval 0.5 fires twice, each
        // time passing 0.5, and carries 0.2 over, so the rate does not drift with the frame
        // length.
        while (entry->elapsed + kTimeTolerance >= entry->interval) {
            entry->elapsed -= entry->interval;
            if (!fire(entry->interval)) {
                break;
            }
        }
    }
}

} // namespace platform
