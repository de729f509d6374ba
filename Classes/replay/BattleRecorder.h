#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/replay/RecordingSink.h"
#include "Classes/replay/ReplayRecord.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/FrameObserver.h"

class GameBLL;
class RecordingFile;
namespace platform {
class Node;
}

// Records the battles of a run into its places (RecordingSink: the `--record` file, the
// battle journal). A battle's recording begins at the first frame after the router holds a new
// controller: the header (with the random state at that moment and the save files that shape a
// battle), then every touch and key the dispatchers deliver between frames, numbered by the
// frames run so far, and after each frame the digest of the battle's state. It ends at the
// frame in which the win or lose popup opens, the battle's scene leaves the stage, or another
// battle begins, or with finish() when the game ends mid-battle.
class BattleRecorder final : public platform::FrameObserver {
public:
    // Hears the director's frames and the dispatchers' events from now on.
    BattleRecorder();
    // With the file `--record` names as its first place.
    explicit BattleRecorder(std::string path);
    // finish(), then hears nothing more.
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    // A battle under way is told to the new place from its next event only: add places before
    // the first battle.
    void addSink(std::unique_ptr<RecordingSink> sink);
    // Ends the battle being recorded, if any, as "quit".
    void finish();
    // While held, frames and inputs are not recorded and no new battle is noticed: a journal's
    // battle being played back to where it stopped is not a battle of its own.
    void hold(bool held);
    // The battle `record` holds, played back to its last frame on `battle`, goes on being
    // recorded as that battle (RecordingSink::carryOn); its next frame is numbered after the
    // record's last.
    void carryOn(GameBLL* battle, const ReplayRecord& record);

    // Whether a battle is being recorded into a place that still takes it.
    bool isRecording() const;
    // Whether the `--record` file could not be written.
    bool hasFailed() const;
    // Frames of the current (or last) recording so far.
    std::uint64_t frames() const { return frame_; }

    void frameWillRun() override;
    void frameDidRun() override;

private:
    void watchInput();
    void begin(GameBLL* battle);
    void end(const std::string& result);
    void note(const ReplayInput& input);

    std::vector<std::unique_ptr<RecordingSink>> sinks_;
    RecordingFile* file_ = nullptr; // one of sinks_, when a path was given
    bool inFrame_ = false;
    bool recording_ = false;
    bool held_ = false;
    platform::RefPtr<GameBLL> battle_;
    platform::RefPtr<platform::Node> scene_;
    std::uint64_t frame_ = 0;
    std::uint32_t lastDigest_ = 0;
};
