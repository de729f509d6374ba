#pragma once

#include <cstdint>

#include "Classes/replay/ReplayRecord.h"

// One place a BattleRecorder keeps the battles of a run in: the file `--record` names, the
// save folder's battle journal. The recorder hears the director and the dispatchers once and
// tells each of its places the same story, which each writes its own way.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    // A new battle begins; whatever was kept of an earlier one is replaced.
    virtual void begin(const ReplayHeader& header) = 0;
    // An input of the battle, numbered by the frames run before it.
    virtual void input(const ReplayInput& input) = 0;
    // The state after the battle's next frame: its digest, and the wave running then.
    virtual void frame(std::uint32_t digest, int wave) = 0;
    // The battle ended (`end.result` says how: "won", "lost", "left", "replaced" or "quit").
    virtual void end(const ReplayEnd& end) = 0;
    // The battle `record` holds, played back to its last frame, goes on from there: the
    // recorder tells of its later frames and inputs as of the same battle. A place that cannot
    // go on with a battle it did not see begin keeps nothing until the next one begins.
    virtual void carryOn(const ReplayRecord& record) { (void)record; }
    // False once the place can keep nothing more in this run (a file that cannot be written).
    virtual bool alive() const { return true; }
};
