#pragma once

#include "Classes/replay/ReplayFields.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ReplayRecord.h"

// A replay file's first line into `header`: this format, this game and content, a level and
// difficulty, the random state and the battle's saves (only those a battle reads, holding only
// what a save file can hold). A header of another version or content pack throws a
// `replay_fields::Fault` that says so.
void readHeaderLine(const replay_fields::Json& object, const ReplayExpectations& expected,
                    ReplayHeader& header);
