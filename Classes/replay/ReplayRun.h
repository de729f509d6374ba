#pragma once

#include <optional>
#include <string>

#include "Classes/lang/Language.h"

class BattleRecorder;

// The runs the command line asks for: `--replay FILE` and `--record FILE`. Each lives for the
// rest of the process once begun.
class ReplayRun {
public:
    // Reads and checks the file whole; a bad one gets one message on the error stream and
    // ends the run with status 2 before anything is played. A good one is played, from a
    // scratch save folder, on the director's frames, with the window's own input ignored; when
    // the verdict is in, its line is printed and the run ends with status 0 (the same final
    // state) or 1 (the first frame that differs is named). The battle is shown in the language
    // it was played in; a language `asked` (--lang) that differs is said on the error stream,
    // and not spoken.
    static void beginReplay(const std::string& path, std::optional<Language> asked);
    // The first half of beginReplay, for start-up to run before anything reads the save
    // folder: reads and checks the file, holding a good one for beginReplay. A bad one gets
    // its message and ends the run with status 2, having touched nothing; answers false then.
    static bool checkReplay(const std::string& path);
    // Records the battles of this run into the file (BattleRecorder); the battle under way when
    // the process ends is ended as "quit".
    static void beginRecording(const std::string& path);
    // The run's one recorder, made on first use, hearing the director and the dispatchers
    // from then on; the places it records into (the `--record` file, the battle journal) are
    // added to it. It lives until the process ends, and the battle under way then is ended as
    // "quit".
    static BattleRecorder& recorder();
};
