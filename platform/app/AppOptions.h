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

    // Wishes a game option makes while the command line is read, which the shell honours:
    // - a window only when `--window` is given, else a headless run (simulations, replays);
    static bool windowOnRequest() { return windowOnRequest_; }
    static void setWindowOnRequest(bool onRequest) { windowOnRequest_ = onRequest; }
    // - every frame steps exactly the animation interval, in a window too (paced to real
    //   time there), so that a frame number means the same game time in every run (recorded
    //   and replayed runs);
    static bool fixedStep() { return fixedStep_; }
    static void setFixedStep(bool fixed) { fixedStep_ = fixed; }
    // - the window's touches and keys reach the game (true unless a replay plays its own).
    static bool liveInput() { return liveInput_; }
    static void setLiveInput(bool live) { liveInput_ = live; }
    // - the engine log goes to the save folder's log file, pushing the previous run's aside
    //   (false for a replay, which must leave the player's folder as it found it).
    static bool logFile() { return logFile_; }
    static void setLogFile(bool keep) { logFile_ = keep; }

private:
    static inline bool muted_ = false;
    static inline bool headless_ = false;
    static inline bool windowOnRequest_ = false;
    static inline bool fixedStep_ = false;
    static inline bool liveInput_ = true;
    static inline bool logFile_ = true;
};

} // namespace platform
