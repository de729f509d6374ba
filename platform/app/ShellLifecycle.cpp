/*
 * Reduces the SDL events around backgrounding to one remembered state and reports only its
 * changes. handle() sorts events into gone or back, and goTo() compares that with inBackground_: a
 * minimise followed by a hide gives EnteredBackground, then None.
 */
#include "platform/app/ShellLifecycle.h"

namespace platform {

ShellLifecycle::Change ShellLifecycle::goTo(bool background) {
    if (background == inBackground_) {
        return Change::None;
    }
    inBackground_ = background;
    return background ? Change::EnteredBackground : Change::WillEnterForeground;
}

ShellLifecycle::Change ShellLifecycle::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        return goTo(true);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return goTo(false);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return goTo(true);
        // Maximised counts as a return because a minimised window can come back that way.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return goTo(false);
        default:
            return Change::None;
        }
    default:
        return Change::None;
    }
}

} // namespace platform
