#pragma once

#include "platform/app/Application.h"

// The game's side of the application lifecycle: the launch handler sets the search path, the
// frame rate and the design resolution and starts the router; going to the background stops
// the frame loop and the music, coming back restarts both. The battle is not paused by it.
class AppDelegate : public platform::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
