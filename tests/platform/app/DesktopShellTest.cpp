/*
 * Runs the whole desktop shell inside the test process, from command line to exit status, and
 * checks its frames, pictures, windows, logs and events. A test hands runShell its arguments and a
 * start entry; the entry usually runs a RecordingApp, whose RedQuarter node is stepped once per
 * frame and can act in a chosen frame through onUpdate. Results come from the recorded steps and
 * calls, from PNG or window pixels, or from captured output. The director, file paths, settings
 * and options are shared by the process, so the fixture resets them around each test. Locals
 * captured by the callbacks must outlive the run.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/BetweenFrames.h"
#include "platform/app/DesktopShell.h"
#include "platform/app/Letterbox.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/render/DrawingView.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Fills the lower-left quarter of the design area with red and remembers every step.
class RedQuarter : public Node {
public:
    static RedQuarter* create() { return createWithInit<RedQuarter>(); }
    bool init() override {
        // Without this the node gets no update calls, so steps would stay empty and onUpdate would
        // never fire.
        scheduleUpdate();
        return Node::init();
    }
    // The step is stored before the hook runs, so the hook sees 1 in the first frame and finds the
    // current step already in steps.
    void update(float dt) override {
        steps.push_back(dt);
        if (onUpdate) {
            onUpdate(int(steps.size()));
        }
    }
    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override {
        // Counts only drawing into an offscreen picture; drawing through another renderer leaves
        // the count alone.
        if (dynamic_cast<OffscreenRenderer*>(context.renderer)) {
            ++pictureDraws;
        }
        // 480 x 320 is half of the 960 x 640 design size each way, with y growing upwards. A
        // positive reach moves only the left and lower edges outwards.
        const Point corners[4] = {Point(-reach, -reach), Point(480, -reach), Point(480, 320),
                                  Point(-reach, 320)};
        // Writes the number of steps into the colour, so a picture tells which frame it shows: 7
        // steps give green 70. The byte holds up to 25 steps; 26 would wrap to 4.
        const auto green = std::uint8_t(showStepCount ? steps.size() * 10 : 0);
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = Vertex{nodeToPixels.apply(corners[i]), Point(), Color4B{255, green, 0, 255}};
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        context.renderer->drawTriangles(nullptr, v, 4, quad, 6);
    }

    std::vector<float> steps;
    // Called at the end of each update with the 1-based frame number. Tests set it after run() has
    // created the node.
    std::function<void(int frame)> onUpdate;
    // How far the red reaches past the design area's left and lower edges.
    float reach = 0;
    bool showStepCount = false;
    int pictureDraws = 0;
};

// What the game's own application object does, recording what the shell asked of it.
class RecordingApp : public Application {
public:
    // With launches false the scene is still built, but the launch reports failure.
    explicit RecordingApp(bool launches = true) : launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        Director* director = Director::getInstance();
        // Relies on the shell having made its drawing view current before the start entry is
        // called.
        director->setDrawingView(DrawingView::getCurrent());
        director->setAnimationInterval(1.0 / 60.0);
        director->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        node = RedQuarter::create();
        // The shell clears the stage when a run ends. This reference keeps the node, so its steps
        // and draw counts can be read afterwards.
        node->retain();
        scene->addChild(node);
        director->runWithScene(scene);
        return launches_;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    ~RecordingApp() override {
        // node stays null if the application was never launched.
        if (node) {
            node->release();
        }
    }

    std::vector<std::string> calls;
    RedQuarter* node = nullptr;

private:
    bool launches_;
};

// Turns strings into the argc and argv of a C main and returns the shell's exit status. The vector
// is taken by value because the shell needs writable characters and the program name is added in
// front.
int runShell(std::vector<std::string> arguments, StartupEntry entry,
             const std::vector<ShellOption>& gameOptions = {}) {
    arguments.insert(arguments.begin(), "/usr/games/ramparts");
    // The pointers refer to the strings' own storage, so they are gathered only after the
    // insertion above, which may move the strings.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // A C argument list ends with a null pointer, which the count passed below does not include.
    argv.push_back(nullptr);
    return runDesktopShell(int(arguments.size()), argv.data(), std::move(entry), gameOptions);
}

// Reads one pixel, with y counted from the top of the picture, unlike the design area. x and y
// must lie inside the picture. If the file cannot be loaded, the test is marked as failed and size
// is left untouched.
Color4B pixelOfPng(const std::string& path, int x, int y, Size* size = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ADD_FAILURE() << "no picture at " << path;
        return Color4B{};
    }
    // A PNG may load with another layout, such as three bytes per pixel. RGBA32 puts red, green,
    // blue and alpha in that byte order on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (size) {
        *size = Size(float(rgba->w), float(rgba->h));
    }
    // Rows are pitch bytes apart, which may be more than width times 4.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Color4B color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return color;
}

// Sets or unsets an environment variable for one scope and puts the former state back at its end.
// Only the pointer to the name is kept, so the name must outlive the object; the callers pass
// literals.
class ScopedEnvironment {
public:
    // A null value unsets the variable.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied because the text returned by getenv may change once the variable
        // is set again. old_ stays empty if there was no variable.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that did not exist is removed again, not left behind with an empty value.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Gives each test its own save folder and a reset director, and afterwards undoes the process-wide
// choices a run leaves behind.
class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept because a run with --data-dir changes the resource root for the whole process.
        savedRoot = FileUtils::shared().getResourceRoot();
        // The shell writes its log in the save folder: a folder of the test's own, which also
        // holds the settings, the window's remembered place among them.
        FileUtils::shared().setWritablePath(saves.folder());
        // Must follow the change of folder, so that the settings are those of the new folder and
        // not of an earlier test.
        Settings::shared().reload();
        Director::getInstance()->reset();
    }
    void TearDown() override {
        FileUtils::shared().setResourceRoot(savedRoot);
        FileUtils::shared().setWritablePath("");
        // Reads the settings again after the path has changed, so nothing from this test's folder
        // stays in memory.
        Settings::shared().reload();
        // Options set by a command line outlast the run, as the headless check in the first test
        // shows, and would otherwise leak into the next test.
        AppOptions::setMuted(false);
        AppOptions::setHeadless(false);
        AppOptions::setWindowOnRequest(false);
        AppOptions::setFixedStep(false);
    }
    std::string savedRoot;
    testing_support::TempDir saves;
};

TEST_F(DesktopShellTest, HeadlessRunStepsExactlyTheAnimationIntervalForTheFramesAsked) {
    RecordingApp app;
    std::pair<int, int> startSize;
    std::vector<float> steps;
    int status =
        runShell({"--headless", "--frames", "5", "--window", "480x320"}, [&](int w, int h) {
            startSize = {w, h};
            // The view already exists when the entry is called, and its frame has the size passed
            // to the entry.
            EXPECT_EQ(DrawingView::getCurrent()->getFrameSize(), Size(w, h));
            app.run();
            // run() returns after the launch and the frames come later, so a hook set here sees
            // the first one. Each call copies the whole list, leaving all five steps in the local
            // vector.
            app.node->onUpdate = [&](int) { steps = app.node->steps; };
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(startSize, std::make_pair(480, 320));
    EXPECT_EQ(app.calls, std::vector<std::string>{"launched"});
    ASSERT_EQ(steps.size(), 5u);
    for (float dt : steps) {
        // Exact comparison is intended: the step is the interval itself, narrowed to float, not a
        // measured time.
        EXPECT_EQ(dt, float(1.0 / 60.0));
    }
    EXPECT_TRUE(AppOptions::headless());
    // The run is over: nothing of it stays on stage.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(DrawingView::getCurrent(), nullptr);
}

TEST_F(DesktopShellTest, HeadlessScreenshotIsTheLastFrameInPixels) {
    testing_support::TempDir dir;
    RecordingApp app;
    // Also covers the form with an equals sign, --frames=2.
    int status = runShell({"--headless", "--frames=2", "--screenshot", dir.file("shot.png")},
                          [&](int, int) { app.run(); });
    ASSERT_EQ(status, 0);
    Size size;
    // The red covers x below 480 and, counted from the top, y from 320 down. (100, 600) lies
    // inside it; the two black points below lie to its right, one in the upper half and one in the
    // lower.
    EXPECT_EQ(pixelOfPng(dir.file("shot.png"), 100, 600, &size), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(size, Size(960, 640));
    EXPECT_EQ(pixelOfPng(dir.file("shot.png"), 700, 100), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelOfPng(dir.file("shot.png"), 700, 600), (Color4B{0, 0, 0, 255}));
}

TEST_F(DesktopShellTest, HeadlessScreenshotRasterisesOnlyTheFrameItWrites) {
    for (const char* frames : {"1", "7"}) {
        SCOPED_TRACE(frames);
        testing_support::TempDir dir;
        RecordingApp app;
        int status =
            runShell({"--headless", "--frames", frames, "--screenshot", dir.file("shot.png")},
                     [&](int, int) {
                         app.run();
                         app.node->showStepCount = true;
                     });
        ASSERT_EQ(status, 0);
        EXPECT_EQ(app.node->steps.size(), std::size_t(std::stoi(frames)));
        // However many frames are stepped, only one may be drawn into a picture.
        EXPECT_EQ(app.node->pictureDraws, 1);
        // Green 10 after one frame and 70 after seven prove that the picture was drawn after the
        // last step.
        const auto green = std::uint8_t(10 * std::stoi(frames));
        EXPECT_EQ(pixelOfPng(dir.file("shot.png"), 100, 600), (Color4B{255, green, 0, 255}));
    }
}

TEST_F(DesktopShellTest, TimedFramesAreDrawnIntoTheScreenshotsPictureAndTheirTimesPrinted) {
    // Asks for the last 3 of the 7 frames to be drawn and timed.
    ScopedEnvironment timed("RAMPARTS_TIMED_FRAMES", "3");
    testing_support::TempDir dir;
    RecordingApp app;
    testing::internal::CaptureStdout();
    int status = runShell({"--headless", "--frames", "7", "--screenshot", dir.file("shot.png")},
                          [&](int, int) { app.run(); });
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(app.node->steps.size(), 7u);
    // The last three frames, and the screenshot's own drawing of the last one.
    EXPECT_EQ(app.node->pictureDraws, 4);
    const std::size_t at = said.find("frame ms:");
    ASSERT_NE(at, std::string::npos) << said;
    // Skips the nine characters of the label. The loop below reads numbers until the first thing
    // that is not one.
    std::istringstream line(said.substr(at + 9));
    std::vector<double> times;
    for (double ms = 0; line >> ms;) {
        times.push_back(ms);
    }
    ASSERT_EQ(times.size(), 3u) << said;
    for (double ms : times) {
        EXPECT_GE(ms, 0.0);
    }
}

TEST_F(DesktopShellTest, AWindowedScreenshotHoldsTheDesignAreaAndStretchFillsTheWindow) {
    // SDL's dummy driver creates windows without a display, so windowed runs work on a machine
    // that has none.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    testing_support::TempDir dir;
    {
        RecordingApp app;
        // A square window: the 3:2 design area is 480 x 320 between bars above and below.
        ASSERT_EQ(runShell({"--frames", "3", "--window", "480x480", "--screenshot",
                            dir.file("window.png")},
                           [&](int w, int h) {
                               // The entry is given the size of the letterboxed design area, not
                               // that of the 480 x 480 window.
                               EXPECT_EQ(std::make_pair(w, h), std::make_pair(480, 320));
                               app.run();
                           }),
                  0);
        Size size;
        // At this size the red quarter ends at x 240 and starts at y 160. The three points lie ten
        // pixels from those edges: one inside, one to the right and one above.
        EXPECT_EQ(pixelOfPng(dir.file("window.png"), 230, 170, &size), (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(size, Size(480, 320));
        EXPECT_EQ(pixelOfPng(dir.file("window.png"), 250, 170), (Color4B{0, 0, 0, 255}));
        EXPECT_EQ(pixelOfPng(dir.file("window.png"), 230, 150), (Color4B{0, 0, 0, 255}));
        ASSERT_EQ(app.node->steps.size(), 3u);
        EXPECT_EQ(app.node->steps[2], float(1.0 / 60.0));
    }
    // SetUp resets the director only once per test, so the second run needs its own reset.
    Director::getInstance()->reset();
    RecordingApp app;
    ASSERT_EQ(runShell({"--frames", "3", "--window", "480x480", "--stretch", "--screenshot",
                        dir.file("stretched.png")},
                       [&](int, int) { app.run(); }),
              0);
    Size size;
    // The lower-left design quarter is the lower-left pixel quarter of the whole window.
    EXPECT_EQ(pixelOfPng(dir.file("stretched.png"), 230, 250, &size), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(size, Size(480, 480));
    EXPECT_EQ(pixelOfPng(dir.file("stretched.png"), 250, 230), (Color4B{0, 0, 0, 255}));
}

TEST_F(DesktopShellTest, AHeadlessScreenshotOfAWideWindowIsTheDesignAreaOnly) {
    testing_support::TempDir dir;
    RecordingApp app;
    ASSERT_EQ(runShell({"--headless", "--frames", "1", "--window", "1280x720", "--screenshot",
                        dir.file("wide.png")},
                       [&](int, int) { app.run(); }),
              0);
    Size size;
    // 720 high allows a design area 1080 wide, leaving bars of 100 on each side. If the picture
    // held the bars, x 5 would be dark instead of red.
    EXPECT_EQ(pixelOfPng(dir.file("wide.png"), 5, 715, &size), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(size, Size(1080, 720));
}

// Finds the shell's window by trying the ids 1 to 15 and taking the first that exists. It relies
// on the shell's window being the only one open, and returns null if there is none.
SDL_Window* shellWindow() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

// The window's own pixels, read back from its surface (the dummy driver draws in software).
Color4B windowPixel(int x, int y) {
    SDL_Window* window = shellWindow();
    // The surface shows what was last presented, so a call made during an update sees the frame
    // before it.
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        ADD_FAILURE() << "no window surface: " << SDL_GetError();
        return Color4B{};
    }
    // Pixels may be narrower than 32 bits, so only their own bytes are copied, into a value that
    // starts at zero. SDL then unpacks it by the surface's format.
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Color4B color{};
    SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

TEST_F(DesktopShellTest, TheBarsStayDarkAndFollowEveryResizeAtOnce) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    // With the software renderer the presented pixels end up in the window surface, where
    // windowPixel can read them.
    ScopedEnvironment software("SDL_RENDER_DRIVER", "software");
    testing_support::TempDir dir;
    RecordingApp app;
    std::vector<std::string> seen;
    ASSERT_EQ(
        runShell({"--frames", "8", "--window", "1280x720", "--screenshot", dir.file("resized.png")},
                 [&](int, int) {
                     app.run();
                     // Red far past the design area's left and lower edges.
                     app.node->reach = 2000;
                     app.node->onUpdate = [&](int frame) {
                         // The design area is 1080 wide and starts at x 100, so x 50 is in the
                         // left bar and x 150 is in the red.
                         if (frame == 3) {
                             // The last frame was drawn and shown: bars left and right.
                             seen.push_back(std::to_string(windowPixel(50, 700).r) + " " +
                                            std::to_string(windowPixel(150, 700).r));
                             // Only asks for the new size; the pixels are read three frames later,
                             // in frame 6. The area is then about 427 high, from y 147 to 573, so
                             // y 700 is in the lower bar and y 500 in the red.
                             SDL_SetWindowSize(shellWindow(), 640, 720);
                         }
                         if (frame == 6) {
                             // Resized to 640 x 720: bars above and below now.
                             seen.push_back(std::to_string(windowPixel(50, 700).r) + " " +
                                            std::to_string(windowPixel(50, 500).r));
                         }
                     };
                 }),
        0);
    // Each entry gives the red value in a bar and then in the design area.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 255", "0 255"}));
    Size size;
    pixelOfPng(dir.file("resized.png"), 0, 0, &size);
    // 640 x 2 / 3 is 426.67, rounded to 427. The picture follows the resized window, not the size
    // asked for at the start.
    EXPECT_EQ(size, Size(640, 427));
}

TEST_F(DesktopShellTest, ResizedEveryFrameToAnyShapeTheFrameIsAlwaysThePresentedArea) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    testing_support::TempDir dir;
    RecordingApp app;
    // SDL refuses a window 0 wide: one pixel wide and 20000 tall is the most absurd it takes.
    const std::pair<int, int> sizes[] = {{1, 1},     {10000, 50}, {640, 720}, {1280, 720},
                                         {50, 2000}, {1, 20000},  {961, 641}, {720, 1280}};
    // Collects the frames that disagree instead of failing inside the hook, so one run shows how
    // many were wrong.
    std::vector<std::string> wrong;
    ASSERT_EQ(
        runShell({"--frames", "30", "--screenshot", dir.file("last.png")},
                 [&](int, int) {
                     app.run();
                     app.node->onUpdate = [&](int frame) {
                         SDL_Window* window = shellWindow();
                         int w = 0, h = 0;
                         SDL_GetWindowSize(window, &w, &h);
                         // The director's frame is the letterbox of the window it has.
                         Size expected =
                             Letterbox(Size(960, 640), Size(float(w), float(h)), false).area().size;
                         // By the time a frame is updated, the resize made in the frame before
                         // must have reached the director.
                         if (Director::getInstance()->getFrameSize() != expected) {
                             wrong.push_back(std::to_string(frame));
                         }
                         // Frame 1 takes entry 1 and frame 8 comes round to entry 0, so 30 frames
                         // use each of the eight sizes at least three times.
                         auto [nextW, nextH] = sizes[frame % std::size(sizes)];
                         SDL_SetWindowSize(window, nextW, nextH);
                     };
                 }),
        0);
    // The message is put together only on failure, so wrong[0] is read only when there is an
    // entry.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " frames out of step, first " << wrong[0];
    Size size;
    pixelOfPng(dir.file("last.png"), 0, 0, &size);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
}

TEST_F(DesktopShellTest, F11AndAltEnterToggleFullscreen) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    RecordingApp app;
    std::vector<bool> fullscreen;
    // Queues a key press as SDL would deliver it. Only the scancode and the modifiers are filled
    // in, so the shortcut has to be recognised by those.
    auto press = [](SDL_Scancode code, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    };
    ASSERT_EQ(runShell({"--frames", "6"},
                       [&](int, int) {
                           app.run();
                           app.node->onUpdate = [&](int frame) {
                               // Recorded before this frame's key is pressed, so the effect of a
                               // key shows from the next frame on. The flag is made of several
                               // bits; any of them counts as fullscreen here.
                               fullscreen.push_back((SDL_GetWindowFlags(shellWindow()) &
                                                     SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
                               if (frame == 1) {
                                   press(SDL_SCANCODE_F11, KMOD_NONE);
                               } else if (frame == 3) {
                                   press(SDL_SCANCODE_RETURN, KMOD_LALT);
                               } else if (frame == 4) {
                                   press(SDL_SCANCODE_RETURN, KMOD_NONE); // Enter alone: no
                               }
                           };
                       }),
              0);
    // F11 in frame 1 turns fullscreen on for frames 2 and 3, Alt+Enter in frame 3 turns it off
    // from frame 4, and Enter alone in frame 4 changes nothing.
    EXPECT_EQ(fullscreen, (std::vector<bool>{false, true, true, false, false, false}));
}

// A game option may ask for a window only when --window is given, and for fixed steps then.
TEST_F(DesktopShellTest, GameOptionWishesChooseTheWindowAndTheStep) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    std::vector<ShellOption> gameOptions = {
        {"--replay", "", "play a recording", [](const std::string&, std::string&) {
             // The handler states both wishes while the command line is read, before the shell
             // settles on a window. Returning true accepts the option.
             AppOptions::setWindowOnRequest(true);
             AppOptions::setFixedStep(true);
             return true;
         }}};
    bool headless = false;
    EXPECT_EQ(runShell(
                  {"--replay", "--frames", "1"},
                  [&](int, int) { headless = AppOptions::headless(); }, gameOptions),
              0);
    EXPECT_TRUE(headless) << "no --window: no window";

    RecordingApp app;
    EXPECT_EQ(runShell(
                  {"--replay", "--window", "480x320", "--frames", "4"},
                  [&](int, int) {
                      headless = AppOptions::headless();
                      app.run();
                  },
                  gameOptions),
              0);
    EXPECT_FALSE(headless);
    // Four exactly equal steps show that the window did not bring back measured time.
    EXPECT_EQ(app.node->steps, std::vector<float>(4, float(1.0 / 60.0)))
        << "a windowed run at fixed steps";
}

TEST_F(DesktopShellTest, NoDisplayFailsWithAClearMessage) {
    // SDL cannot start its video with a driver name it does not know, which stands for a missing
    // display.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "no-such-display");
    bool started = false;
    testing::internal::CaptureStderr();
    int status = runShell({"--frames", "1"}, [&](int, int) { started = true; });
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // The failure must come before the game's entry is called, so no game code runs without a
    // view.
    EXPECT_FALSE(started);
    EXPECT_NE(message.find("ramparts: no display available"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

// With no display reachable SDL would fall back on its offscreen driver and the run would
// "succeed" without ever showing a window.
TEST_F(DesktopShellTest, NoReachableDisplayIsNotTakenForAWindow) {
    // Null unsets the variable, so SDL chooses a driver by itself and goes through its fallbacks.
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnvironment x11("DISPLAY", ":4242");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", "no-such-compositor");
    // Wayland sockets are looked up in this folder, and the temporary folder holds none by that
    // name. The temporary string may end with this statement because setenv copies the value.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", ::testing::TempDir().c_str());
    bool started = false;
    testing::internal::CaptureStderr();
    int status = runShell({"--frames", "1"}, [&](int, int) { started = true; });
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(started);
    EXPECT_NE(message.find("ramparts: no display available"), std::string::npos) << message;
}

TEST_F(DesktopShellTest, BadCommandLinesExitWithStatusTwoBeforeStarting) {
    bool started = false;
    // A value that is not a number, an unknown option and a size without width and height: each
    // must be turned down on its own.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--frames", "x"}, {"--nope"}, {"--window", "big"}}) {
        testing::internal::CaptureStderr();
        // Status 2 marks a wrong command line, as against 1 for a run that could not start.
        EXPECT_EQ(runShell(arguments, [&](int, int) { started = true; }), 2);
        std::string message = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(message.rfind("ramparts: ", 0), 0u) << message;
        EXPECT_NE(message.find("Try 'ramparts --help'"), std::string::npos) << message;
    }
    EXPECT_FALSE(started);

    std::vector<ShellOption> gameOptions = {
        {"--battle", "LEVEL", "start a battle", [](const std::string& value, std::string& error) {
             // An option of the game refuses its value by filling in error and returning false.
             // The shell must print that text and treat it like a bad argument of its own.
             error = "no level " + value;
             return false;
         }}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runShell(
                  {"--battle", "99"}, [&](int, int) { started = true; }, gameOptions),
              2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no level 99"), std::string::npos);
    EXPECT_FALSE(started);
}

TEST_F(DesktopShellTest, HelpPrintsTheOptionsAndStartsNothing) {
    bool started = false;
    testing::internal::CaptureStdout();
    // The option has no handler, which is enough here because help only lists it.
    EXPECT_EQ(runShell({"--help"}, [&](int, int) { started = true; },
                       {{"--check-content", "", "check the content and quit", nullptr}}),
              0);
    std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--check-content"), std::string::npos);
    EXPECT_NE(usage.find("--screenshot PATH"), std::string::npos);
    EXPECT_FALSE(started);
}

// Returns the whole file, or an empty string if it cannot be opened. A check that some text is
// absent therefore also passes for a missing file and needs a second check beside it.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DesktopShellTest, TheLogGoesToItsFileAndToTheTerminalOnlyWhenVerbose) {
    // Writes a log line, an error and a failed assertion from the start entry, without any
    // application. The expected status 0 shows that a failed assertion is reported and the run
    // goes on.
    auto run = [](std::vector<std::string> arguments, const char* line) {
        arguments.insert(arguments.end(), {"--headless", "--frames", "1"});
        return runShell(arguments, [line](int, int) {
            log("%s", line);
            logError("an error in %s", line);
            PLATFORM_ASSERT(false, line);
        });
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({}, "first run"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // Without --verbose not even the plain log line may appear on standard output.
    EXPECT_EQ(out, "");
    // Errors and assertion reports still reach the terminal.
    EXPECT_NE(err.find("an error in first run"), std::string::npos) << err;
    EXPECT_NE(err.find("Assert failed: first run"), std::string::npos) << err;
    EXPECT_NE(err.find("DesktopShellTest function:"), std::string::npos) << err;
    std::string file = fileText(saves.file("ramparts.log"));
    EXPECT_NE(file.find("first run\n"), std::string::npos) << file;
    EXPECT_NE(file.find("an error in first run\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Assert failed: first run\n"), std::string::npos) << file;

    testing::internal::CaptureStdout();
    // Uses the same save folder as the first run, so that run's log has to be moved aside before
    // this one is written.
    EXPECT_EQ(run({"--verbose"}, "second run"), 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("second run\n"), std::string::npos) << out;
    // The previous run's log is kept once.
    EXPECT_NE(fileText(saves.file("ramparts.log.1")).find("first run"), std::string::npos);
    EXPECT_EQ(fileText(saves.file("ramparts.log")).find("first run"), std::string::npos);
    EXPECT_NE(fileText(saves.file("ramparts.log")).find("second run"), std::string::npos);

    // After the run, the log is the console's again (for whatever runs next in the process).
    testing::internal::CaptureStdout();
    // Passes only if the shell has taken back its redirection by the time it returns.
    log("after the run");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after the run\n");
}

TEST_F(DesktopShellTest, FolderAndSoundOptionsReachTheirModules) {
    testing_support::TempDir data;
    // Hides the fixture's folder of the same name, so the path seen below can only come from
    // --save-dir.
    testing_support::TempDir saves;
    std::string rootSeen;
    std::string writableSeen;
    bool mutedSeen = false;
    EXPECT_EQ(runShell({"--headless", "--frames", "1", "--data-dir", data.folder(), "--save-dir",
                        saves.folder(), "--mute"},
                       [&](int, int) {
                           // Read inside the entry to show that the options are already in force
                           // when the game starts.
                           rootSeen = FileUtils::shared().getResourceRoot();
                           writableSeen = FileUtils::shared().getWritablePath();
                           mutedSeen = AppOptions::muted();
                       }),
              0);
    EXPECT_EQ(rootSeen, data.folder());
    EXPECT_EQ(writableSeen, saves.folder());
    EXPECT_TRUE(mutedSeen);
}

TEST_F(DesktopShellTest, FailedLaunchEndsTheRunWithStatusOne) {
    // The launch will report failure after it has built its scene.
    RecordingApp app(false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runShell({"--headless", "--frames", "3"}, [&](int, int) { app.run(); }), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the game did not start"),
              std::string::npos);
    // The node exists because the scene was set up before the failure was reported, but no frame
    // may have been stepped.
    EXPECT_TRUE(app.node->steps.empty());
}

TEST_F(DesktopShellTest, EndingTheDirectorQuitsBeforeTheFramesRunOut) {
    RecordingApp app;
    EXPECT_EQ(runShell({"--headless", "--frames", "100"},
                       [&](int, int) {
                           app.run();
                           app.node->onUpdate = [](int frame) {
                               if (frame == 4) {
                                   // The frame that calls end() still counts, and no fifth one
                                   // follows. Ending early is a normal end with status 0.
                                   Director::getInstance()->end();
                               }
                           };
                       }),
              0);
    EXPECT_EQ(app.node->steps.size(), 4u);
}

TEST_F(DesktopShellTest, TheGameMaySetTheStatusOfANormalEnd) {
    EXPECT_EQ(runShell({"--headless", "--frames", "1"},
                       [](int, int) {
                           // The status is set before the end is asked for and becomes the shell's
                           // return value.
                           setShellExitStatus(3);
                           Director::getInstance()->end();
                       }),
              3);
    // The 3 from the run before must not carry over into this one.
    EXPECT_EQ(runShell({"--headless", "--frames", "1"}, [](int, int) {}), 0);
}

TEST_F(DesktopShellTest, SystemEventsReachTheLifecycleHandlersAndTheQuit) {
    RecordingApp app;
    auto push = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
    EXPECT_EQ(runShell({"--headless", "--frames", "100"},
                       [&](int, int) {
                           app.run();
                           app.node->onUpdate = [&](int frame) {
                               if (frame == 2) {
                                   // Both background events are sent, as a system would do, yet
                                   // the application may hear of it only once.
                                   push(SDL_APP_WILLENTERBACKGROUND);
                                   push(SDL_APP_DIDENTERBACKGROUND);
                               } else if (frame == 3) {
                                   push(SDL_APP_DIDENTERFOREGROUND);
                               } else if (frame == 5) {
                                   // Quitting in frame 5 lets that frame finish and prevents a
                                   // sixth, far short of the 100 asked for.
                                   push(SDL_QUIT);
                               }
                           };
                       }),
              0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground"}));
    EXPECT_EQ(app.node->steps.size(), 5u);
}

TEST_F(DesktopShellTest, LosingFocusOrGoingToTheBackgroundSendsTheMenuKeyWhileInputIsLive) {
    // The second argument matters only for window events; for other types the caller passes 0.
    auto push = [](Uint32 type, Uint8 windowEvent) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    };
    for (bool live : {true, false}) {
        // Live input is a process-wide option that TearDown does not touch, so the last line of
        // this test sets it back to true.
        AppOptions::setLiveInput(live);
        RecordingApp app;
        int menuKeys = 0;
        EXPECT_EQ(runShell({"--headless", "--frames", "6"},
                           [&](int, int) {
                               app.run();
                               Director::getInstance()->getKeypadDispatcher()->setObserver(
                                   [&](KeypadDispatcher::Key key) {
                                       // The comparison adds 1 for the menu key and 0 for any
                                       // other key.
                                       menuKeys += key == KeypadDispatcher::Key::Menu;
                                   });
                               app.node->onUpdate = [&](int frame) {
                                   if (frame == 2) {
                                       // Losing focus must send one menu key and gaining it none.
                                       // Going to the background in the next frame sends the
                                       // second, which makes two.
                                       push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
                                       push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
                                   } else if (frame == 3) {
                                       push(SDL_APP_WILLENTERBACKGROUND, 0);
                                   }
                               };
                           }),
                  0);
        EXPECT_EQ(menuKeys, live ? 2 : 0) << "live input " << live;
    }
    AppOptions::setLiveInput(true);
}

TEST_F(DesktopShellTest, WorkDeferredBetweenFramesRunsBeforeTheNextFrameInOrder) {
    RecordingApp app;
    std::vector<std::string> seen;
    EXPECT_EQ(runShell({"--headless", "--frames", "4"},
                       [&](int, int) {
                           app.run();
                           app.node->onUpdate = [&](int frame) {
                               seen.push_back("frame " + std::to_string(frame));
                               if (frame == 1) {
                                   // Work deferred in frame 1 runs in order before frame 2.
                                   deferBetweenFrames([&] {
                                       seen.push_back("first");
                                       // Deferred while the queue is being worked off, so it waits
                                       // for the next gap, after frame 2. Otherwise work that
                                       // keeps deferring itself could hold up the frames for good.
                                       deferBetweenFrames([&] { seen.push_back("later"); });
                                   });
                                   deferBetweenFrames([&] { seen.push_back("second"); });
                               }
                           };
                       }),
              0);
    EXPECT_EQ(seen, (std::vector<std::string>{"frame 1", "first", "second", "frame 2", "later",
                                              "frame 3", "frame 4"}));
}

} // namespace
