#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Classes/replay/ReplayRecord.h"
#include "platform/core/Geometry.h"
#include "platform/scene/FrameObserver.h"

// Plays a checked recording back on the real battle code: it writes the recorded save files
// into the writable folder (a scratch one: the caller's choice), starts the recorded level and
// difficulty as the quick start does, in the recorded language (which the game goes on speaking
// until someone says otherwise), puts the random generator into the recorded state, and
// then, frame by frame, delivers each recorded input before its frame and compares the
// battle's digest after it with the recorded one. It stops at the first frame whose state
// differs, or after the last recorded frame.
//
// It runs on the director's frames, whoever drives them (the shell's loop in a window or
// headless, a test's steps).
class ReplayPlayer final : public platform::FrameObserver {
public:
    enum class Verdict { Playing, Matches, Differs };

    explicit ReplayPlayer(ReplayRecord record);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // False, with `error` set, when the save files cannot be written; nothing is started then.
    bool start(std::string& error);
    // Called once, right after the frame that settled the verdict.
    void setOnFinished(std::function<void(const ReplayPlayer&)> onFinished) {
        onFinished_ = std::move(onFinished);
    }

    Verdict verdict() const { return verdict_; }
    // The frame whose state differed (Differs only).
    std::uint64_t differingFrame() const { return differingFrame_; }
    std::uint64_t framesPlayed() const { return framesPlayed_; }
    const ReplayRecord& record() const { return record_; }
    // One line for the player: the verdict with its frame and digests.
    std::string report() const;
    // 0 when the replay matched, 1 when it differed.
    int exitStatus() const { return verdict_ == Verdict::Matches ? 0 : 1; }

    // Once the verdict is Matches: the inputs recorded after the last frame (the last touches
    // of a journal), delivered as they would have been before the next frame.
    void deliverRest();
    // The touches down after what was delivered, by id, at their last points.
    const std::map<int, platform::Point>& touchesDown() const { return touchesDown_; }

    void frameWillRun() override;
    void frameDidRun() override;

private:
    void deliver(const ReplayInput& input);
    void settle(Verdict verdict);

    ReplayRecord record_;
    bool started_ = false;
    Verdict verdict_ = Verdict::Playing;
    std::uint64_t framesPlayed_ = 0;
    std::size_t nextInput_ = 0;
    std::uint64_t differingFrame_ = 0;
    std::uint32_t replayedDigest_ = 0;
    std::function<void(const ReplayPlayer&)> onFinished_;
    std::map<int, platform::Point> touchesDown_;
};
