#pragma once

#include <string>

#include "Classes/replay/ReplayRecord.h"

class BattleRecorder;

// Carries on the battle a journal holds: its save files are written back into the save folder
// as they were when it began, it is played headless (nothing drawn) on the real battle code to
// its last frame, and its state there must be the one recorded. Then the inputs recorded after
// that frame are delivered, the recorder (the run's: ReplayRun::recorder) goes on with it as the
// same battle (the journal is written anew from the record and appended to), the touches still down
// are cancelled and, when asked, the menu key pauses it with the pause popup, as the player's own
// key would; both are recorded, so that a later carry-on does the same. The battle plays in the
// journal's language (its touches hit buttons laid out in it); when that is not the one the
// game spoke, one log line says so, and the game speaks its own again from the next screen the
// router shows (the world map, another battle). The player's setting is never written.
//
// It steps the director itself, many frames at once: call it between frames, never from inside
// a frame or a touch's dispatch (deferBetweenFrames).
class JournalResume {
public:
    // False, with `error` one sentence, when the battle does not play back into its recorded
    // state (or its saves cannot be written); the battle played so far stays on the stage and
    // the caller sends the player elsewhere.
    static bool carryOn(const ReplayRecord& record, BattleRecorder& recorder, bool pause,
                        std::string& error);
};
