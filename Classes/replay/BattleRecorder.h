#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/replay/ReplayRecord.h"
#include "Classes/replay/ReplayWriter.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/FrameObserver.h"

class GameBLL;
namespace platform {
class Node;
}

// Records the battles of a run into one replay file (docs/replay-format.md): the file holds
// the last battle begun. A battle's recording begins at the first frame after the router
// holds a new controller: the header (with the random state at that moment and the save
// files that shape a battle), then every touch and key the dispatchers deliver between frames,
// numbered by the frames run so far, and after each frame the digest of the battle's state.
// It ends at the frame in which the win or lose popup opens, the battle's scene leaves the
// stage, or another battle begins, or with finish() when the game ends mid-battle.
//
// A file that cannot be written is reported once, on the error stream; the game plays on and
// nothing more is recorded.
class BattleRecorder final : public platform::FrameObserver {
public:
    // Hears the director's frames and the dispatchers' events from now on.
    explicit BattleRecorder(std::string path);
    // finish(), then hears nothing more.
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    // Ends the battle being recorded, if any, as "quit".
    void finish();
    bool isRecording() const { return recording_; }
    bool hasFailed() const { return failed_; }
    // Frames of the current (or last) recording so far.
    std::uint64_t frames() const { return frame_; }

    void frameWillRun() override;
    void frameDidRun() override;

private:
    void begin(GameBLL* battle);
    void end(const std::string& result);
    void note(const ReplayInput& input);
    void write(const std::string& line);
    void reportFailure(const std::string& error);
    void flushDigests();

    std::string path_;
    ReplayWriter writer_;
    bool failed_ = false;
    bool inFrame_ = false;
    bool recording_ = false;
    platform::RefPtr<GameBLL> battle_;
    platform::RefPtr<platform::Node> scene_;
    std::uint64_t frame_ = 0;
    std::uint32_t lastDigest_ = 0;
    std::vector<std::uint32_t> digests_; // not yet written
};
