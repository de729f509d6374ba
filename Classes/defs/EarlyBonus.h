#pragma once

namespace platform {
class String;
}

// A level's "EarlyBonus": the battle money paid for each enemy of the running wave still on
// the map when the player calls the next wave early.
struct EarlyBonus {
    // The value as a whole amount: 0 when the key is missing (the content leaves the bonus
    // off), and 0 with one log line when it is negative or does not start with a number.
    static int read(const platform::String* text);
};
