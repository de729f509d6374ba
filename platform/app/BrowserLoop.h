#pragma once

#include <memory>

#include "platform/app/ShellRun.h"

namespace platform {

// Hands a begun run to the browser: one frame for each animation frame the page is given,
// until the run is over; then its end, its shutdown and the module's exit with the run's
// status (the page hears it through Module.onExit). Returns at once; the frames come later.
//
// Test hook: while the page's Module.framesAllowed is a number, no frame beyond that count is
// stepped (the picture stays on the last one); Module.gameFrames counts the frames stepped,
// Module.lastFrameMs and Module.slowestFrameMs are the last and the longest frame (with
// Module.finishFrames set, each frame waits for its drawing to be done, by reading a pixel back),
// Module.firstFrameAtMs when the first ended; Module.framesPerTick (a number) steps that many
// frames in each animation frame, so that a benchmark reaches a late frame sooner; and
// Module._ramparts_stage_classes() answers the class names of the nodes shown (a C string; see
// BrowserLoop.cpp).
void runBrowserLoop(std::unique_ptr<ShellRun> run);

} // namespace platform
