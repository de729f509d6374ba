#include "Classes/map/KoTools.h"

#include "platform/core/Random.h"

int KoTools::getRand(int a, int b) {
    long span = static_cast<long>(b) - a;
    if (span <= 0) {
        return a; // never asked for; answer the lower bound rather than divide by zero
    }
    return static_cast<int>(a + platform::random48() % span);
}
