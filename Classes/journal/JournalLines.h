#pragma once

#include <string>

#include "Classes/replay/ReplayRecord.h"

// A battle journal's text for a whole record, as the journal writes it while the battle runs:
// the header, then inputs and states by frame (each input before the state of its frame,
// states a second a line), the last states line naming the running wave, and no end line.
class JournalLines {
public:
    static std::string of(const ReplayRecord& record);
};
