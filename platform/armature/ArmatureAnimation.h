#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/armature/ArmatureData.h"

namespace platform {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

// Plays an armature's movements (docs/armature-format.md, "Playing"). Owned by its armature,
// which advances it once per frame; events are held and delivered after the frame's poses are
// applied, so a handler may stop, replay or remove (even destroy) the armature.
class ArmatureAnimation {
public:
    // Any negative argument to play means "the movement's own setting".
    static constexpr int kUseMovementSetting = -1000;

    ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data);

    // Starts a movement from its beginning (restarting it when it is the one playing). An
    // unknown name logs one line and changes nothing. `loop`: 0 once, above 0 loops.
    void play(const std::string& movementName, int durationTo = kUseMovementSetting,
              int durationTween = kUseMovementSetting, int loop = kUseMovementSetting,
              int tweenEasing = kUseMovementSetting);
    // The same by position in the description's movement list.
    void playByIndex(int index, int durationTo = kUseMovementSetting,
                     int durationTween = kUseMovementSetting, int loop = kUseMovementSetting,
                     int tweenEasing = kUseMovementSetting);
    // Ends the movement where it is: the bones keep their pose, no more events come (those of
    // this frame not yet delivered are dropped), isComplete() turns true. The movement's name
    // stays as the current movement ID.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Multiplies every clock; negative counts as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }

    // The movement last played; empty before any.
    const std::string& getCurrentMovementID() const;
    int getMovementCount() const { return int(data_->movements.size()); }
    // True when no movement runs: none played yet, a movement that does not loop has ended,
    // or stop() was called.
    bool isComplete() const { return phase_ == Phase::Idle; }
    // The frame position within the pass (0 .. length), 0 while blending in.
    float getCurrentFrame() const;

    void setMovementEventCallFunc(MovementEventCallback callback) {
        callback_ = std::move(callback);
    }

    // --- driven by the armature
    void advance(float dt);
    void deliverEvents();
    // Forgets undelivered events (the armature was cleaned up).
    void dropPendingEvents();
    BonePose currentPose(int bone) const;

private:
    enum class Phase { Idle, Blending, Playing };
    struct PendingEvent {
        MovementEventType type;
        std::string movementID;
    };

    const MovementData* movement() const;
    void start(int index, int durationTo, int durationTween, int loop, int tweenEasing);
    void advancePlaying(float frames);
    std::vector<BonePose> currentPoses() const;

    Armature& armature_;
    std::shared_ptr<const ArmatureData> data_;
    MovementEventCallback callback_;

    int movementIndex_ = -1;
    Phase phase_ = Phase::Idle;
    bool paused_ = false;
    float speedScale_ = 1.0f;
    // Effective settings of the movement playing.
    int durationTo_ = 0;
    int durationTween_ = 1;
    bool loop_ = false;
    int easing_ = 0;
    // Clocks in frames of the movement's frame rate.
    float blendElapsed_ = 0;
    float passElapsed_ = 0; // 0 .. durationTween_
    // What the bones showed when the movement started, for the blend-in.
    std::vector<BonePose> blendFrom_;
    // What the bones show once a movement has ended or was stopped; empty before any.
    std::vector<BonePose> held_;
    // Bumped by play and stop so events of an earlier movement are not delivered.
    unsigned generation_ = 0;
    std::vector<PendingEvent> pending_;
    bool startPending_ = false;
};

} // namespace platform
