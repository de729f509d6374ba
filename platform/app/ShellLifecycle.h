#pragma once

#include <SDL_events.h>

namespace platform {

// Tells when the application goes to and comes back from the background: the window being
// minimised and restored, or the system's own background events. Each trip is reported once,
// however many events describe it.
class ShellLifecycle {
public:
    enum class Change { None, EnteredBackground, WillEnterForeground };

    Change handle(const SDL_Event& event);
    bool inBackground() const { return inBackground_; }

private:
    Change goTo(bool background);
    bool inBackground_ = false;
};

} // namespace platform
