#pragma once

#include <string>

#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ReplayRecord.h"

// What the save folder's battle journal offers when the game starts.
struct JournalOffer {
    enum class State {
        None,    // no battle to carry on
        Ready,   // `record` can be carried on
        Refused, // another game version's or content pack's: `refusal` says which
    };
    State state = State::None;
    ReplayRecord record;
    ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
};

// Reads the battle journal at `path` and checks all of it (ReplayReader::readJournal). Each
// journal that cannot be carried on goes, with one log line: a damaged one, or another version's
// or content pack's, is moved aside as a damaged save is ("<path>.corrupt", ".corrupt.2", ...);
// one with no state of a frame yet (the game stopped in the battle's first second) is removed.
class JournalCheck {
public:
    static JournalOffer look(const std::string& path);
};
