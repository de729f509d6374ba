/*
 * Checks that the state behind platform::random48() can be saved, restored and read without
 * disturbing the draws, and that its words have a fixed layout. The generator is shared, so each
 * test starts from a state it saved or set itself and assumes no seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace {

using platform::Random48State;

std::vector<long> draw(int count) {
    std::vector<long> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(platform::random48());
    }
    return values;
}

TEST(Random48Test, RestoringASavedStateRepeatsTheDrawsThatFollowedIt) {
    const Random48State before = platform::saveRandom48();
    const std::vector<long> first = draw(8);
    const Random48State after = platform::saveRandom48();
    EXPECT_NE(before, after);

    platform::restoreRandom48(before);
    EXPECT_EQ(draw(8), first);
    EXPECT_EQ(platform::saveRandom48(), after);
}

TEST(Random48Test, ReadingTheStateLeavesTheSequenceAlone) {
    const Random48State start = platform::saveRandom48();
    const std::vector<long> plain = draw(6);
    // Both runs start from the same state, so the extra saves are the sole difference between
    // them.
    platform::restoreRandom48(start);
    std::vector<long> probed;
    for (int i = 0; i < 6; ++i) {
        (void)platform::saveRandom48();
        probed.push_back(platform::random48());
    }
    EXPECT_EQ(probed, plain);
}

// The words are the generator's own, low word first: the next draw follows from them by the
// standard's recurrence X' = (0x5DEECE66D X + 11) mod 2^48, answering X' >> 17.
TEST(Random48Test, TheStateIsTheFortyEightBitValueLowWordFirst) {
    const Random48State saved = platform::saveRandom48();
    const Random48State chosen{{0x330E, 0xABCD, 0x1234}};
    platform::restoreRandom48(chosen);
    EXPECT_EQ(platform::saveRandom48(), chosen);

    std::uint64_t x = 0x1234ABCD330Eull;
    for (int i = 0; i < 3; ++i) {
        // The product may overflow 64 bits, but unsigned wrap-around keeps the low 48 exact.
        // Shifting by 17 leaves 31 bits, so the draw is never negative.
        x = (0x5DEECE66Dull * x + 0xB) & ((1ull << 48) - 1);
        EXPECT_EQ(platform::random48(), static_cast<long>(x >> 17)) << "draw " << i;
    }
    const Random48State now = platform::saveRandom48();
    EXPECT_EQ(now.words[0], x & 0xFFFF);
    EXPECT_EQ(now.words[1], (x >> 16) & 0xFFFF);
    EXPECT_EQ(now.words[2], (x >> 32) & 0xFFFF);
    // Keeps the chosen state from leaking into later tests.
    platform::restoreRandom48(saved);
}

} // namespace
