#pragma once

class KoTools {
public:
    // A whole number from a to b - 1 drawn from the never-seeded system generator, so every
    // launch draws the same sequence. b must be greater than a.
    static int getRand(int a, int b);
};
