#pragma once

namespace platform {

// Switches the command line sets for the whole run, readable from any module (header only, so
// the audio and scene layers need not link the shell).
class AppOptions {
public:
    // `--mute`: the audio layer plays nothing.
    static bool muted() { return muted_; }
    static void setMuted(bool muted) { muted_ = muted; }
    // `--headless`: no window; frames are drawn offscreen or not at all.
    static bool headless() { return headless_; }
    static void setHeadless(bool headless) { headless_ = headless; }

private:
    static inline bool muted_ = false;
    static inline bool headless_ = false;
};

} // namespace platform
