/*
 * Keeps an open window's fullscreen switch and state query in one static slot, so both free
 * functions reach the window while it is attached and fall back to the stored setting otherwise.
 */
#include "platform/app/ShellWindow.h"

#include "platform/app/WindowPlacement.h"

namespace platform {

namespace {

struct Attached {
    std::function<bool(bool)> apply;
    std::function<bool()> state;
};

Attached& attached() {
    static Attached window;
    return window;
}

} // namespace

bool isShellFullscreen() {
    if (attached().state) {
        return attached().state();
    }
    return WindowPlacement::load().fullscreen;
}

void setShellFullscreen(bool fullscreen) {
    // A refused switch returns before the store is written.
    if (attached().apply && !attached().apply(fullscreen)) {
        return;
    }
    WindowPlacement::saveFullscreen(fullscreen);
}

void attachShellWindow(std::function<bool(bool)> apply, std::function<bool()> state) {
    attached() = {std::move(apply), std::move(state)};
}

void detachShellWindow() {
    attached() = {};
}

} // namespace platform
