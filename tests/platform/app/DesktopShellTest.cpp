#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/DesktopShell.h"
#include "platform/core/FileUtils.h"
#include "platform/render/DrawingView.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Fills the lower-left quarter of the design area with red (its green telling the number of
// steps, when asked) and remembers every step and every draw into a picture.
class RedQuarter : public Node {
public:
    static RedQuarter* create() { return createWithInit<RedQuarter>(); }
    bool init() override {
        scheduleUpdate();
        return Node::init();
    }
    void update(float dt) override {
        steps.push_back(dt);
        if (onUpdate) {
            onUpdate(int(steps.size()));
        }
    }
    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override {
        if (dynamic_cast<OffscreenRenderer*>(context.renderer)) {
            ++pictureDraws;
        }
        const Point corners[4] = {Point(0, 0), Point(480, 0), Point(480, 320), Point(0, 320)};
        const auto green = std::uint8_t(showStepCount ? steps.size() * 10 : 0);
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = Vertex{nodeToPixels.apply(corners[i]), Point(), Color4B{255, green, 0, 255}};
        }
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        context.renderer->drawTriangles(nullptr, v, 4, quad, 6);
    }

    std::vector<float> steps;
    std::function<void(int frame)> onUpdate;
    bool showStepCount = false;
    int pictureDraws = 0;
};

// What the game's own application object does, recording what the shell asked of it.
class RecordingApp : public Application {
public:
    explicit RecordingApp(bool launches = true) : launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        Director* director = Director::getInstance();
        director->setDrawingView(DrawingView::getCurrent());
        director->setAnimationInterval(1.0 / 60.0);
        director->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        node = RedQuarter::create();
        node->retain();
        scene->addChild(node);
        director->runWithScene(scene);
        return launches_;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    ~RecordingApp() override {
        if (node) {
            node->release();
        }
    }

    std::vector<std::string> calls;
    RedQuarter* node = nullptr;

private:
    bool launches_;
};

int runShell(std::vector<std::string> arguments, StartupEntry entry,
             const std::vector<ShellOption>& gameOptions = {}) {
    arguments.insert(arguments.begin(), "/usr/games/ramparts");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return runDesktopShell(int(arguments.size()), argv.data(), std::move(entry), gameOptions);
}

Color4B pixelOfPng(const std::string& path, int x, int y, Size* size = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ADD_FAILURE() << "no picture at " << path;
        return Color4B{};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (size) {
        *size = Size(float(rgba->w), float(rgba->h));
    }
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Color4B color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return color;
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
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

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = FileUtils::shared().getResourceRoot();
        Director::getInstance()->reset();
    }
    void TearDown() override {
        FileUtils::shared().setResourceRoot(savedRoot);
        FileUtils::shared().setWritablePath("");
        AppOptions::setMuted(false);
        AppOptions::setHeadless(false);
    }
    std::string savedRoot;
};

TEST_F(DesktopShellTest, HeadlessRunStepsExactlyTheAnimationIntervalForTheFramesAsked) {
    RecordingApp app;
    std::pair<int, int> startSize;
    std::vector<float> steps;
    int status =
        runShell({"--headless", "--frames", "5", "--window", "480x320"}, [&](int w, int h) {
            startSize = {w, h};
            EXPECT_EQ(DrawingView::getCurrent()->getFrameSize(), Size(w, h));
            app.run();
            app.node->onUpdate = [&](int) { steps = app.node->steps; };
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(startSize, std::make_pair(480, 320));
    EXPECT_EQ(app.calls, std::vector<std::string>{"launched"});
    ASSERT_EQ(steps.size(), 5u);
    for (float dt : steps) {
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
    int status = runShell({"--headless", "--frames=2", "--screenshot", dir.file("shot.png")},
                          [&](int, int) { app.run(); });
    ASSERT_EQ(status, 0);
    Size size;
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
        EXPECT_EQ(app.node->pictureDraws, 1);
        const auto green = std::uint8_t(10 * std::stoi(frames));
        EXPECT_EQ(pixelOfPng(dir.file("shot.png"), 100, 600), (Color4B{255, green, 0, 255}));
    }
}

TEST_F(DesktopShellTest, WindowedScreenshotStretchesTheDesignAreaOverTheWindow) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    testing_support::TempDir dir;
    RecordingApp app;
    int status =
        runShell({"--frames", "3", "--window", "480x480", "--screenshot", dir.file("window.png")},
                 [&](int, int) { app.run(); });
    ASSERT_EQ(status, 0);
    Size size;
    // The lower-left design quarter is the lower-left pixel quarter, however the window's
    // aspect differs from the design's.
    EXPECT_EQ(pixelOfPng(dir.file("window.png"), 230, 250, &size), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(size, Size(480, 480));
    EXPECT_EQ(pixelOfPng(dir.file("window.png"), 250, 230), (Color4B{0, 0, 0, 255}));
    ASSERT_EQ(app.node->steps.size(), 3u);
    EXPECT_EQ(app.node->steps[2], float(1.0 / 60.0));
}

TEST_F(DesktopShellTest, NoDisplayFailsWithAClearMessage) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "no-such-display");
    bool started = false;
    testing::internal::CaptureStderr();
    int status = runShell({"--frames", "1"}, [&](int, int) { started = true; });
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(started);
    EXPECT_NE(message.find("ramparts: no display available"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

TEST_F(DesktopShellTest, BadCommandLinesExitWithStatusTwoBeforeStarting) {
    bool started = false;
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"--frames", "x"}, {"--nope"}, {"--window", "big"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(runShell(arguments, [&](int, int) { started = true; }), 2);
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.rfind("ramparts: ", 0), 0u) << message;
        EXPECT_NE(message.find("Try 'ramparts --help'"), std::string::npos) << message;
    }
    EXPECT_FALSE(started);

    std::vector<ShellOption> gameOptions = {
        {"--battle", "LEVEL", "start a battle", [](const std::string& value, std::string& error) {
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
    EXPECT_EQ(runShell({"--help"}, [&](int, int) { started = true; },
                       {{"--check-content", "", "check the content and quit", nullptr}}),
              0);
    std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--check-content"), std::string::npos);
    EXPECT_NE(usage.find("--screenshot PATH"), std::string::npos);
    EXPECT_FALSE(started);
}

TEST_F(DesktopShellTest, FolderAndSoundOptionsReachTheirModules) {
    testing_support::TempDir data;
    testing_support::TempDir saves;
    std::string rootSeen;
    std::string writableSeen;
    bool mutedSeen = false;
    EXPECT_EQ(runShell({"--headless", "--frames", "1", "--data-dir", data.folder(), "--save-dir",
                        saves.folder(), "--mute"},
                       [&](int, int) {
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
    RecordingApp app(false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runShell({"--headless", "--frames", "3"}, [&](int, int) { app.run(); }), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the game did not start"),
              std::string::npos);
    EXPECT_TRUE(app.node->steps.empty());
}

TEST_F(DesktopShellTest, EndingTheDirectorQuitsBeforeTheFramesRunOut) {
    RecordingApp app;
    EXPECT_EQ(runShell({"--headless", "--frames", "100"},
                       [&](int, int) {
                           app.run();
                           app.node->onUpdate = [](int frame) {
                               if (frame == 4) {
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
                           setShellExitStatus(3);
                           Director::getInstance()->end();
                       }),
              3);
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
                                   push(SDL_APP_WILLENTERBACKGROUND);
                                   push(SDL_APP_DIDENTERBACKGROUND);
                               } else if (frame == 3) {
                                   push(SDL_APP_DIDENTERFOREGROUND);
                               } else if (frame == 5) {
                                   push(SDL_QUIT);
                               }
                           };
                       }),
              0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground"}));
    EXPECT_EQ(app.node->steps.size(), 5u);
}

} // namespace
