#pragma once

#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"

namespace platform {
class Node;
}

// The entrances of the game's popups, so that every popup of a kind comes in alike.
class PopMotion {
public:
    // The small popups' pop: the node starts at half size, swells a little past its size and
    // settles.
    static void popIn(platform::Node* node);
    // The panels' drop: the node is put at `from`; the answer, run on the node, falls to `to`
    // in `seconds` with a bounce.
    static platform::ActionInterval* dropIn(platform::Node* node, const platform::Point& from,
                                            const platform::Point& to, float seconds);
};
