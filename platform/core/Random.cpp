#include "platform/core/Random.h"

#include <cstdlib>

namespace platform {

long random48() {
    return lrand48();
}

Random48State saveRandom48() {
    // seed48 is the only call that hands the state out, and it does so by replacing it: the
    // state read is put straight back.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* previous = seed48(probe);
    Random48State state;
    unsigned short back[3] = {previous[0], previous[1], previous[2]};
    for (int i = 0; i < 3; ++i) {
        state.words[i] = back[i];
    }
    seed48(back);
    return state;
}

void restoreRandom48(const Random48State& state) {
    unsigned short words[3] = {state.words[0], state.words[1], state.words[2]};
    seed48(words);
}

} // namespace platform
