#pragma once

#include <optional>

namespace platform {

// A shell's run cut at its frames, so that a loop of the shell's own (the desktop's) and one
// that the host drives (a browser's animation frames) play the same frames the same way.
class ShellRun {
public:
    virtual ~ShellRun() = default;

    // Everything before the first frame. Answers the exit status when the run already ended
    // (a failure to start, a bad option), nothing when frames are to follow.
    virtual std::optional<int> begin() = 0;
    // One frame: the pending events, one step of the game and its drawing. Never waits.
    // False once the run is over: the director ended or the window closed (nothing was stepped
    // then), or this frame was the last that --frames allows.
    virtual bool frame() = 0;
    // After the last frame: the screenshot, if asked for. Answers the exit status.
    virtual int end() = 0;
};

} // namespace platform
