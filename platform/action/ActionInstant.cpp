#include "platform/action/ActionInstant.h"

namespace platform {

void ActionInstant::step(float /*dt*/) {
    update(1.0f);
}

} // namespace platform
