#pragma once

#include <functional>
#include <vector>

#include "platform/app/ShellOptions.h"

namespace platform {

// The game's start-up entry: called with the drawable's size in pixels once the drawing view
// exists, and again when the drawing context was lost and re-created.
using StartupEntry = std::function<void(int widthPixels, int heightPixels)>;

// The desktop executable's whole run: reads the options (the shell's own and the game's),
// opens a 960 x 640 resizable window (or none with --headless), makes the drawing view, calls
// the start-up entry and runs the frame loop until the director ends, the window closes or
// --frames runs out. Answers the exit status: 0 after a normal run, 1 when there is no display
// or the game did not start or the screenshot cannot be written, 2 for a bad command line.
int runDesktopShell(int argc, char** argv, StartupEntry startupEntry,
                    const std::vector<ShellOption>& gameOptions = {});

// The status the running shell answers when its run ends normally (0 unless set), for runs that
// report a result, such as a content check. Each run starts again from 0.
void setShellExitStatus(int status);

} // namespace platform
