/*
 * Runs the clock of one movement at a time and turns it into bone poses. start sets the clocks and
 * settings, advance moves them through an optional blend-in and then the passes, and currentPose
 * works out a bone's pose from the phase and clocks when asked; only blendFrom_ and held_ store
 * poses. Events are queued while the clocks move and handed out later by deliverEvents, which uses
 * generation_ to notice that a handler has ended or replaced the movement.
 */
#include "platform/armature/ArmatureAnimation.h"

#include <cmath>

#include "platform/armature/Armature.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// A frame step so long that it spans many short passes reports this many loop ends at most.
constexpr int kMaxLoopEventsPerFrame = 8;

} // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data)
    : armature_(armature), data_(std::move(data)) {}

const MovementData* ArmatureAnimation::movement() const {
    if (movementIndex_ < 0) {
        return nullptr;
    }
    return &data_->movements[std::size_t(movementIndex_)];
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int durationTween,
                             int loop, int tweenEasing) {
    int index = data_->movementIndex(movementName);
    if (index < 0) {
        log("Armature: \"%s\" has no movement \"%s\"", data_->name.c_str(), movementName.c_str());
        return;
    }
    start(index, durationTo, durationTween, loop, tweenEasing);
}

void ArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop,
                                    int tweenEasing) {
    if (index < 0 || index >= getMovementCount()) {
        log("Armature: \"%s\" has no movement number %d", data_->name.c_str(), index);
        return;
    }
    start(index, durationTo, durationTween, loop, tweenEasing);
}

void ArmatureAnimation::start(int index, int durationTo, int durationTween, int loop,
                              int tweenEasing) {
    // Must come before the assignments below, because currentPoses reads the old phase and clocks.
    // A movement started in the middle of another blend therefore glides on from the half-blended
    // pose.
    blendFrom_ = currentPoses();
    const MovementData& chosen = data_->movements[std::size_t(index)];
    movementIndex_ = index;
    durationTo_ = durationTo >= 0 ? durationTo : chosen.durationTo;
    // 0 counts as unset here, unlike for durationTo, because getCurrentFrame and currentPose
    // divide by durationTween_.
    durationTween_ = durationTween >= 1 ? durationTween : chosen.durationTween;
    loop_ = loop < 0 ? chosen.loop : loop > 0;
    easing_ = tweenEasing >= 0 ? tweenEasing : chosen.easing;
    // A blend of 0 frames skips the Blending phase, which keeps the division by durationTo_ in
    // currentPose away from zero.
    phase_ = durationTo_ > 0 ? Phase::Blending : Phase::Playing;
    blendElapsed_ = 0;
    passElapsed_ = 0;
    held_.clear();
    ++generation_;
    // START is queued by the next advance, so two plays before it report one START, for the later
    // movement.
    startPending_ = true;
    armature_.applyPose();
}

void ArmatureAnimation::stop() {
    // Taken while the old phase still stands: once Idle, currentPose answers from held_ itself.
    held_ = currentPoses();
    phase_ = Phase::Idle;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::setSpeedScale(float scale) {
    speedScale_ = scale > 0 ? scale : 0;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    const MovementData* current = movement();
    return current ? current->name : none;
}

float ArmatureAnimation::getCurrentFrame() const {
    const MovementData* current = movement();
    if (!current || phase_ == Phase::Blending) {
        return 0;
    }
    // A pass stretches the movement's length over durationTween_: with length 10, durationTween_
    // 20 and 5 frames elapsed, the position is 2.5.
    return passElapsed_ / float(durationTween_) * float(current->length);
}

void ArmatureAnimation::advance(float dt) {
    // Stands before the pause check, so a movement started while paused still reports its START.
    if (startPending_) {
        startPending_ = false;
        pending_.push_back({MovementEventType::START, getCurrentMovementID()});
    }
    const MovementData* current = movement();
    if (paused_ || phase_ == Phase::Idle || !current) {
        return;
    }
    float frames = dt * current->frameRate * speedScale_;
    // The negated comparison also turns away NaN, which, like infinity, would stay in the clocks
    // once added.
    if (!(frames > 0) || !std::isfinite(frames)) {
        return;
    }
    if (phase_ == Phase::Blending) {
        blendElapsed_ += frames;
        if (blendElapsed_ < float(durationTo_)) {
            return;
        }
        // The overshoot goes to the first pass: with durationTo_ 5, a clock at 4 and a step of 3,
        // the pass begins 2 frames in.
        frames = blendElapsed_ - float(durationTo_);
        phase_ = Phase::Playing;
    }
    advancePlaying(frames);
}

void ArmatureAnimation::advancePlaying(float frames) {
    const float pass = float(durationTween_);
    passElapsed_ += frames;
    for (int ends = 0; passElapsed_ >= pass; ++ends) {
        if (!loop_) {
            // Clamped so that the held pose and getCurrentFrame stand exactly at the movement's
            // end, however far the step overshot.
            passElapsed_ = pass;
            held_ = currentPoses(); // the last frame, before leaving the playing phase
            phase_ = Phase::Idle;
            pending_.push_back({MovementEventType::COMPLETE, getCurrentMovementID()});
            return;
        }
        // The remaining whole passes are folded away without events. With a pass of 10 and 95
        // frames elapsed, eight ends are reported, 15 is left, and fmod makes it 5.
        if (ends == kMaxLoopEventsPerFrame) {
            passElapsed_ = std::fmod(passElapsed_, pass);
            return;
        }
        passElapsed_ -= pass;
        pending_.push_back({MovementEventType::LOOP_COMPLETE, getCurrentMovementID()});
    }
}

void ArmatureAnimation::deliverEvents() {
    if (pending_.empty()) {
        return;
    }
    std::vector<PendingEvent> events;
    // Emptying pending_ first keeps the loop's list out of reach of whatever a handler queues or
    // drops.
    events.swap(pending_);
    const unsigned generation = generation_;
    // A copy: the handler may set another callback while it runs.
    MovementEventCallback callback = callback_;
    for (const PendingEvent& event : events) {
        if (generation_ != generation || !callback) {
            return; // the handler played, stopped or cleaned up the armature
        }
        callback(&armature_, event.type, event.movementID);
    }
}

void ArmatureAnimation::dropPendingEvents() {
    pending_.clear();
    startPending_ = false;
    // Clearing pending_ can't reach a batch that deliverEvents is already working through; the new
    // generation stops that one.
    ++generation_;
}

BonePose ArmatureAnimation::currentPose(int bone) const {
    const BonePose& defaultPose = data_->bones[std::size_t(bone)].pose;
    const MovementData* current = movement();
    switch (phase_) {
    case Phase::Idle:
        return held_.empty() ? defaultPose : held_[std::size_t(bone)];
    case Phase::Blending: {
        // The target stays at frame 0 for the whole blend, so the glide ends on the pose where the
        // first pass begins.
        BonePose target = current->poseAt(bone, 0, easing_, defaultPose);
        BonePose blended =
            blendFrom_[std::size_t(bone)].interpolated(target, blendElapsed_ / float(durationTo_));
        // The new movement's pictures show at once; only the numbers glide.
        blended.picture = target.picture;
        blended.visible = target.visible;
        return blended;
    }
    case Phase::Playing:
        return current->poseAt(bone, passElapsed_ / float(durationTween_) * float(current->length),
                               easing_, defaultPose);
    }
    return defaultPose;
}

std::vector<BonePose> ArmatureAnimation::currentPoses() const {
    std::vector<BonePose> poses;
    poses.reserve(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        poses.push_back(currentPose(int(i)));
    }
    return poses;
}

} // namespace platform
