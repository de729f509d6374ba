/*
 * Counts the references to each object and deletes it when the last is released, while one
 * counter, raised and lowered by construction and destruction, tracks all live objects.
 */
#include "platform/core/Ref.h"

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
std::size_t liveObjects = 0;
}

Ref::Ref() {
    ++liveObjects;
}

Ref::~Ref() {
    --liveObjects;
}

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    PLATFORM_ASSERT(referenceCount_ > 0, "reference count should be greater than 0");
    if (referenceCount_ == 0) {
        return;
    }
    if (--referenceCount_ == 0) {
        // No member may be touched after this.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

std::size_t Ref::liveObjectCount() {
    return liveObjects;
}

} // namespace platform
