/*
 * Runs several actions on one target over a shared clock. The longest part sets the duration, and
 * update turns the overall fraction into seconds, then into a fraction of each part's own length.
 * A part's running flag is set from its start to its stop, so finished parts are skipped and stop
 * reaches only those under way. Any part may stop the whole spawn, which is why target_ is tested
 * between them.
 */
#include "platform/action/Spawn.h"

#include <algorithm>

#include "platform/action/DelayTime.h"
#include "platform/action/Sequence.h"
#include "platform/core/Log.h"

namespace platform {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithActions(actions);
    return autoreleased(spawn);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    parts_.clear();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        PLATFORM_ASSERT(action != nullptr, "a spawn cannot hold a null action");
        if (action) {
            longest = std::max(longest, action->getDuration());
            parts_.push_back({action, false});
        }
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        if (!target_) {
            return;
        }
        // Set before the call, so if starting this part stops the spawn, stop reaches this part as
        // well.
        part.running = true;
        part.action->startWithTarget(target_);
    }
}

void Spawn::update(float t) {
    const double time = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    for (Part& part : parts_) {
        if (!target_) {
            return; // stopped by one of its actions
        }
        if (!part.running) {
            continue;
        }
        const double length = part.action->getDuration();
        // With parts of 1 and 4 seconds, t = 0.5 is time 2: the first is finished and stopped, the
        // second gets 0.5.
        if (time + kTimeTolerance < length) {
            part.action->update(clampFraction(time / length));
            continue;
        }
        part.action->update(1.0f);
        // If the target is gone, the spawn's own stop has already dealt with this part, whose flag
        // was still set.
        if (target_) {
            part.running = false;
            part.action->stop();
        }
    }
}

void Spawn::stop() {
    for (Part& part : parts_) {
        if (part.running) {
            part.running = false;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : parts_) {
        FiniteTimeAction* back = part.action->reverse();
        if (!back) {
            return nullptr;
        }
        // With parts of 1 and 4 seconds, the short one's reverse waits 3 seconds and runs from 3
        // to 4.
        float wait = duration_ - part.action->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

} // namespace platform
