#pragma once

#include <array>

namespace platform {

// The system's 48-bit linear congruential generator, never seeded, so every run draws the
// same sequence: whole numbers from 0 to 2^31 - 1.
long random48();

// The generator's whole state: the 48 bits of its current value as three 16-bit words, low
// word first (the layout seed48 takes).
struct Random48State {
    std::array<unsigned short, 3> words{};
    bool operator==(const Random48State&) const = default;
};

// Reads the state without disturbing the sequence: the next draw is the same as without it.
Random48State saveRandom48();
// Puts the generator back into a saved state: the draws after it repeat the draws that
// followed the save.
void restoreRandom48(const Random48State& state);

} // namespace platform
