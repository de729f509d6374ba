#pragma once

#include <functional>

namespace platform {

// Work that must not run inside a frame or inside an input's dispatch (it steps the director
// itself, or replaces what is being dispatched to): deferBetweenFrames keeps it, and the shell
// runs it after the next frame's events are handled and before that frame runs, in the order
// it was deferred. Tests that drive frames themselves call runDeferredBetweenFrames.
void deferBetweenFrames(std::function<void()> work);
void runDeferredBetweenFrames();

} // namespace platform
