#pragma once

#include <optional>

#include "platform/core/Geometry.h"

namespace platform {
class String;
}

// A level's start and end tiles as "MapStartPos" and "MapEndPos" write them, "{column,row}".
// Every use turns the values into whole numbers, so a value that cannot be a tile of any map
// the reader accepts is refused where it is read, before any conversion can overflow.
class TileCoordinate {
public:
    // Either value of a tile coordinate lies within this far of 0: one map side's largest count.
    static constexpr float kLimit = 4194304.0f;

    // Both values finite and within kLimit either way.
    static bool fits(const platform::Point& tile);
    // The point the text writes ((0, 0) for text that is not a point, as every point value
    // reads); none, after one log line naming the key, when it does not fit.
    static std::optional<platform::Point> read(const platform::String* text, const char* key);
};
