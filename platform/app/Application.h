#pragma once

namespace platform {

// The game's application object: the shell's way into the game's lifecycle. One exists at a
// time; it registers itself when made. The shell never deletes it: the game keeps it alive for
// the whole run (a static object in the start-up entry does).
class Application {
public:
    static Application* getInstance() { return instance_; }

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once by run(): set up and show the first scene. False stops the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or the system sent the application away.
    virtual void applicationDidEnterBackground() = 0;
    // It is coming back.
    virtual void applicationWillEnterForeground() = 0;

    // Launches the game: 0 when applicationDidFinishLaunching succeeded, 1 otherwise. The shell
    // runs the frame loop once the start-up entry returns.
    int run();
    bool hasLaunched() const { return launched_; }

private:
    static inline Application* instance_ = nullptr;
    bool launched_ = false;
};

} // namespace platform
