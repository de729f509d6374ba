#include "platform/app/BetweenFrames.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::function<void()>>& deferred() {
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

void deferBetweenFrames(std::function<void()> work) {
    deferred().push_back(std::move(work));
}

void runDeferredBetweenFrames() {
    // Work may defer more: that waits for the next time.
    std::vector<std::function<void()>> now;
    now.swap(deferred());
    for (const auto& work : now) {
        work();
    }
}

} // namespace platform
