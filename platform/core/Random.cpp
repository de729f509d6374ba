#include "platform/core/Random.h"

#include <cstdlib>

namespace platform {

long random48() {
    return lrand48();
}

} // namespace platform
