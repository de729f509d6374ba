#pragma once

#include <functional>

namespace platform {

// The window's fullscreen switch as the game sees it (a settings screen): applied at once to an
// open window, and remembered for the next run's window either way. Without a window (headless
// runs, tests) it is the remembered switch.
bool isShellFullscreen();
void setShellFullscreen(bool fullscreen);

// For the shell: the open window's own switch (answers whether it took) and its state, until
// the window closes.
void attachShellWindow(std::function<bool(bool)> apply, std::function<bool()> state);
void detachShellWindow();

} // namespace platform
