/*
 * Turns elapsed time into stages passed and a position on the road. The constructor lays out each
 * stage's end time and each leg's facing; a step then adds scaled time and runs through the stages
 * that time has reached, entering each once and updating it. A long step can therefore pass
 * several stages, and the step's result gathers their flags while a later leg's facing replaces an
 * earlier one.
 */
#include "Classes/battlemodel/EnemyWalk.h"

#include <algorithm>
#include <utility>

namespace {

float clampFraction(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

} // namespace

EnemyWalk::EnemyWalk(std::vector<RoadPoint> road, RoadPoint from, float legSeconds, float delay)
    : road_(std::move(road)), legSeconds_(std::max(legSeconds, 0.0f)),
      delay_(std::max(delay, 0.0f)), position_(from) {
    // A leg to the right faces right, to the left faces left, a vertical one keeps the facing.
    bool right = road_.empty() || !(road_.front().x > road_.back().x);
    // The first leg has no earlier road point to compare with, so it faces from the road's first
    // point towards its last, right when their x is equal.
    for (std::size_t i = 0; i < road_.size(); ++i) {
        if (i > 0) {
            if (road_[i].x > road_[i - 1].x) {
                right = true;
            } else if (road_[i].x < road_[i - 1].x) {
                right = false;
            }
        }
        facesRight_.push_back(right);
    }
    double end = 0;
    // Runs up to and including the arrival. Two points, a delay of 1 and legs of 2 seconds give
    // the ends 0, 1, 1, 1, 3, 5, 5.
    for (std::size_t stage = 0; stage <= arrivalStage(); ++stage) {
        end += stageSeconds(stage);
        ends_.push_back(end);
    }
    duration_ = std::max(static_cast<float>(end), 0.0f);
}

float EnemyWalk::stageSeconds(std::size_t stage) const {
    if (stage == 1) {
        return delay_;
    }
    return stage >= kFirstLeg && stage < arrivalStage() ? legSeconds_ : 0.0f;
}

bool EnemyWalk::isOver() const {
    // Without stepped_, a walk of no duration would be over before its first step could report the
    // arrival.
    return stepped_ && elapsed_ + kTimeTolerance >= duration_;
}

std::size_t EnemyWalk::nextPoint() const {
    if (stage_ < kFirstLeg || road_.empty()) {
        return 0;
    }
    // After the arrival stage_ lies past the last leg, so the index is held at the last point.
    return std::min(stage_ - kFirstLeg, road_.size() - 1);
}

float EnemyWalk::progress() const {
    return duration_ > 0 ? clampFraction(elapsed_ / duration_) : (stepped_ ? 1.0f : 0.0f);
}

EnemyWalk::Step EnemyWalk::step(float dt) {
    Step result;
    const float scaled = dt * speedFactor_;
    if (road_.empty() || isOver() || !(scaled > 0)) {
        return result;
    }
    stepped_ = true;
    elapsed_ += scaled;
    // The whole walk's fraction goes through float, as a timed move's fraction does.
    const float t = isOver() ? 1.0f : clampFraction(elapsed_ / duration_);
    const double total = ends_.back();
    // The final step takes the exact total, so rounding through float cannot leave the arrival
    // unpassed once further steps are refused.
    const double time = t >= 1 ? total : t * total;
    while (stage_ < ends_.size()) {
        if (!stageEntered_) {
            stageEntered_ = true;
            enterStage(stage_, result);
        }
        const double start = stage_ == 0 ? 0 : ends_[stage_ - 1];
        const double end = ends_[stage_];
        // A stage without length never gets inside this branch, which keeps the division from
        // being by zero.
        if (time + kTimeTolerance < end) {
            updateStage(stage_, clampFraction((time - start) / (end - start)), result);
            return result;
        }
        updateStage(stage_, 1.0f, result);
        stageEntered_ = false;
        ++stage_;
    }
    return result;
}

void EnemyWalk::enterStage(std::size_t stage, Step& step) {
    if (stage >= kFirstLeg && stage < arrivalStage()) {
        // Taken on entry, so a position set between legs becomes the next leg's start.
        legStart_ = position_;
        legRunning_ = true;
        step.facing = facesRight_[stage - kFirstLeg] ? kFacingRight : kFacingLeft;
    }
}

void EnemyWalk::updateStage(std::size_t stage, float fraction, Step& step) {
    switch (stage) {
    case 0:
        step.hidden = true;
        break;
    case 2:
        step.shown = true;
        break;
    case 3:
        step.begun = true;
        break;
    default:
        if (stage == arrivalStage()) {
            step.arrived = true;
        } else if (stage >= kFirstLeg) {
            updateLeg(stage, fraction);
        }
        break;
    }
}

// A leg's own fraction is taken again from its time, as the leg and its facing run side by side.
void EnemyWalk::updateLeg(std::size_t stage, float fraction) {
    if (!legRunning_) {
        return;
    }
    const double length = legSeconds_;
    const double time = fraction >= 1 ? length : static_cast<double>(fraction) * length;
    const RoadPoint& end = road_[stage - kFirstLeg];
    if (time + kTimeTolerance < length) {
        const float f = clampFraction(time / length);
        position_ = RoadPoint{legStart_.x + (end.x - legStart_.x) * f,
                              legStart_.y + (end.y - legStart_.y) * f};
        return;
    }
    position_ = end;
    legRunning_ = false;
}
