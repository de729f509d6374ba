#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

// The three splits of packed definition values. Each answers a new autoreleased array of new
// strings; a missing text splits like an empty one.
class KoResolveArray {
public:
    // A skill rule cut on "|": key, operator and value when well formed.
    static platform::Array* towerSplit(platform::String* text);
    // One wave cut on ",": its group texts.
    static platform::Array* enemySplit(platform::String* text);
    // A level's waves: the text cut on "|", each piece through enemySplit, so every wave is
    // an array of group texts (an empty wave still has one, empty, group).
    static platform::Array* createEnemy(platform::String* text);
};
