/*
 * Stores a ring's money source first, so that the immediate update(0) can already read it.
 */
#include "Classes/ringview/RingMoney.h"

#include <utility>

#include "platform/scene/Node.h"

void RingMoney::follow(platform::Node& ring, Source source) {
    source_ = std::move(source);
    if (source_) {
        ring.update(0);
        ring.scheduleUpdate();
    } else {
        ring.unscheduleUpdate();
    }
}
