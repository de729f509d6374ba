#include "platform/app/DesktopShell.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/BetweenFrames.h"
#include "platform/app/Letterbox.h"
#include "platform/app/MirrorRenderer.h"
#include "platform/app/ShellIdentity.h"
#include "platform/app/ShellInput.h"
#include "platform/app/ShellLifecycle.h"
#include "platform/app/ShellRun.h"
#include "platform/app/ShellWindow.h"
#include "platform/app/WindowPlacement.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/DrawingView.h"
#include "platform/render/FontRenderer.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PictureSet.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/SpriteFrameCache.h"

#ifdef __EMSCRIPTEN__
#include "platform/app/BrowserLoop.h"
#endif

namespace platform {

namespace {

// A windowed frame never steps the game further than this, however long it took (a debugger
// stop, a dragged window).
constexpr double kLongestStep = 0.1;
// The longest sleep between frames while nothing animates or the game is in the background; an
// event ends it sooner.
constexpr int kBackgroundWaitMs = 100;
constexpr const char* kLogFileName = "ramparts.log";

// F11, or Alt+Enter, as desktop games have it.
bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    // A held key sends repeated key-down events, which would flip the mode back and forth.
    if (key.repeat) {
        return false;
    }
    SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT) != 0);
}

// Kept outside the shell object so that setShellExitStatus can reach it without a pointer to the
// running shell.
int& requestedExitStatus() {
    static int status = 0;
    return status;
}

class DesktopShell : public ShellRun {
public:
    DesktopShell(const ShellSettings& settings, StartupEntry entry, std::string program)
        : settings_(settings), entry_(std::move(entry)), program_(std::move(program)) {}
    ~DesktopShell() override { shutdown(); }

    std::optional<int> begin() override;
    bool frame() override;
    int end() override;
    // Sleeps what is left of the frame's interval, or waits for events while nothing animates.
    void waitForNextFrame();
    bool windowed() const { return window_ != nullptr; }

private:
    bool fail(const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), message.c_str());
        return false;
    }
    void openLog();
    bool openWindow();
    // The window as the last run left it, unless the command line sized it.
    WindowPlacement::Box restoredBox(bool& fullscreen) const;
    void applyIdentity();
    void noteWindowedBox();
    void rememberPlacement();
    bool setFullscreen(bool fullscreen);
    bool makeRenderers();
    Renderer* activeRenderer();
    void drawScreenshotFrame();
    // Lays the design area into the drawable (bars, input mapping, frame and screenshot sizes).
    void present(Size drawable);
    void updateDrawableSize();
    void choosePictureSet();
    void toggleFullscreen();
    void pumpEvents();
    void onLifecycle(ShellLifecycle::Change change);
    void sendMenuKey();
    void shutdown();

    ShellSettings settings_;
    StartupEntry entry_;
    std::string program_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlWindowRenderer> windowRenderer_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    std::unique_ptr<HeadlessRenderer> headless_;
    std::unique_ptr<MirrorRenderer> mirror_;
    RefPtr<DrawingView> view_;
    std::unique_ptr<ShellInput> input_;
    ShellLifecycle lifecycle_;
    Size pixels_; // the drawable
    Letterbox letterbox_;
    bool quit_ = false;
    bool shutDown_ = false;
    std::optional<WindowPlacement::Box> windowedBox_; // the last size and place while windowed
    bool fixedStep_ = false;
    Uint64 frameStart_ = 0;
    Uint64 lastFrame_ = 0;
    long frames_ = 0;
    // Benchmarks (RAMPARTS_TIMED_FRAMES=N, headless with --screenshot): the last N frames are
    // drawn into the screenshot's picture, and each one's milliseconds printed at the end.
    long timedFrames_ = 0;
    std::vector<double> frameMs_;
};

bool DesktopShell::openWindow() {
#ifndef __EMSCRIPTEN__
    // Wayland needs XDG_RUNTIME_DIR; without it its client library only prints an error line
    // before SDL moves on to X11.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // The window class (X11) and application id (Wayland) name the installed desktop entry.
    const std::string& appId = shellIdentity().appId;
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
#endif
    SDL_SetHint(SDL_HINT_APP_NAME, shellIdentity().title.c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no display available (") + SDL_GetError() +
                    "); use --headless to run without a window");
    }
    sdlStarted_ = true;
    // Without a display SDL falls back on drivers that draw nowhere; a player would get no
    // window and no word of it. They still serve whoever asks for them by name (tests).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        return fail("no display available; use --headless to run without a window");
    }
    bool fullscreen = false;
    const WindowPlacement::Box box = restoredBox(fullscreen);
    window_ = SDL_CreateWindow(shellIdentity().title.c_str(), box.x, box.y, box.width, box.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        return fail(std::string("cannot open a window (") + SDL_GetError() +
                    "); use --headless to run without a window");
    }
    windowRenderer_ = SdlWindowRenderer::create(window_);
    if (!windowRenderer_) {
        return fail(std::string("cannot draw into the window (") + SDL_GetError() + ")");
    }
    applyIdentity();
    if (!fullscreen) {
        noteWindowedBox();
    }
    attachShellWindow([this](bool on) { return setFullscreen(on); },
                      [this] {
                          return window_ &&
                                 (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                      });
    return true;
}

WindowPlacement::Box DesktopShell::restoredBox(bool& fullscreen) const {
    const WindowPlacement placement = WindowPlacement::load();
    fullscreen = placement.fullscreen;
    WindowPlacement::Box box{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED),
                             settings_.windowWidth, settings_.windowHeight};
    if (!placement.windowed) {
        return box;
    }
    if (!settings_.windowGiven) {
        box.width = placement.windowed->width;
        box.height = placement.windowed->height;
    }
    std::vector<WindowPlacement::Box> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    WindowPlacement::Box there{placement.windowed->x, placement.windowed->y, box.width, box.height};
    if (WindowPlacement::onSomeDisplay(there, displays)) {
        box.x = there.x;
        box.y = there.y;
    } else {
        log("Shell: the remembered window place %d,%d is on no display; centring it", there.x,
            there.y);
    }
    return box;
}

// The window class and the icon a desktop groups the window under.
void DesktopShell::applyIdentity() {
    const ShellIdentity& identity = shellIdentity();
    if (identity.iconFile.empty()) {
        return;
    }
    const std::string path = FileUtils::shared().fullPathForFilename(identity.iconFile);
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        log("Shell: cannot load the window icon %s: %s", path.c_str(), IMG_GetError());
    }
}

void DesktopShell::noteWindowedBox() {
    if (!window_ ||
        (SDL_GetWindowFlags(window_) &
         (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    WindowPlacement::Box box;
    SDL_GetWindowPosition(window_, &box.x, &box.y);
    SDL_GetWindowSize(window_, &box.width, &box.height);
    windowedBox_ = box;
}

void DesktopShell::rememberPlacement() {
    if (!window_) {
        return;
    }
    WindowPlacement placement = WindowPlacement::load();
    placement.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (windowedBox_) {
        placement.windowed = windowedBox_;
    }
    placement.save();
}

bool DesktopShell::setFullscreen(bool fullscreen) {
    if (!window_) {
        return false;
    }
    if (fullscreen) {
        // The box to come back to, and to remember while fullscreen.
        noteWindowedBox();
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("Shell: cannot %s fullscreen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return false;
    }
    // Some window systems report the new size only later; the size-changed event re-lays it
    // again then.
    updateDrawableSize();
    return true;
}

// Makes one of three sets: a window renderer alone or mirrored into an offscreen picture, a
// headless renderer alone, or a headless renderer beside an offscreen picture. The window renderer
// must already exist unless the run is headless.
bool DesktopShell::makeRenderers() {
    if (settings_.headless) {
        // With no drawable to ask, the window size from the settings counts as pixels.
        pixels_ = Size(float(settings_.windowWidth), float(settings_.windowHeight));
    } else {
        pixels_ = windowRenderer_->getPixelSize();
    }
    letterbox_ =
        Letterbox(Director::getInstance()->getDesignResolutionSize(), pixels_, settings_.stretch);
    // A 480 x 320 design in a 1000 x 640 drawable is scaled by 2, giving a 960 x 640 area with a
    // bar of 20 pixels on either side.
    const Size area = letterbox_.area().size;
    if (!settings_.screenshotPath.empty()) {
        // The screenshot holds the design area only, never the bars.
        offscreen_ = OffscreenRenderer::create(int(area.width), int(area.height));
        if (!offscreen_) {
            return fail("cannot make the offscreen picture for the screenshot");
        }
        if (windowRenderer_) {
            mirror_ = std::make_unique<MirrorRenderer>(*windowRenderer_, *offscreen_);
        }
    }
    if (settings_.headless) {
        // Headless frames are only counted; a screenshot's picture is drawn once, at the end.
        headless_ = std::make_unique<HeadlessRenderer>(area);
    }
    return true;
}

// The mirror is asked first because it already draws into the window; choosing the window renderer
// while a mirror exists would leave the screenshot picture without frames.
Renderer* DesktopShell::activeRenderer() {
    if (mirror_) {
        return mirror_.get();
    }
    if (windowRenderer_) {
        return windowRenderer_.get();
    }
    return headless_.get();
}

void DesktopShell::present(Size drawable) {
    pixels_ = drawable;
    Director* director = Director::getInstance();
    Letterbox letterbox(director->getDesignResolutionSize(), drawable, settings_.stretch);
    const Rect& area = letterbox.area();
    // Compared before letterbox_ is overwritten below. An area that merely moved keeps its
    // offscreen picture.
    const bool areaResized = area.size != letterbox_.area().size;
    // present() also runs when nothing has changed, and those calls add no line to the log.
    if (!(area == letterbox_.area()) || !(letterbox.window() == letterbox_.window())) {
        log("Shell: drawable %dx%d, picture %dx%d at %d,%d", int(drawable.width),
            int(drawable.height), int(area.size.width), int(area.size.height), int(area.origin.x),
            int(area.origin.y));
    }
    letterbox_ = letterbox;
    if (windowRenderer_) {
        windowRenderer_->setPresentationArea(area);
    }
    if (input_) {
        input_->setDrawableSize(drawable);
        input_->setLetterbox(letterbox_);
    }
    if (headless_) {
        headless_->setPixelSize(area.size);
    }
    if (offscreen_ && areaResized) {
        auto resized = OffscreenRenderer::create(int(area.size.width), int(area.size.height));
        // When the new picture cannot be made, the old one stays in use at its old size.
        if (resized) {
            // The mirror is switched first, since the assignment below destroys the picture it
            // still points to.
            if (mirror_) {
                mirror_->setSecond(*resized);
            }
            offscreen_ = std::move(resized);
        }
    }
    if (view_) {
        view_->setRenderer(activeRenderer());
        view_->setFrameSize(area.size.width, area.size.height);
    }
    // A director that has no renderer yet is left without one; run() gives it its first before
    // calling present().
    if (director->getRenderer()) {
        director->setRenderer(activeRenderer());
    }
    director->setFrameSize(area.size.width, area.size.height);
}

// The last frame again, into the screenshot's picture: the same scene after the same steps, so
// the same pixels, without rasterising every frame before it.
void DesktopShell::drawScreenshotFrame() {
    Director* director = Director::getInstance();
    // View and director are switched together, and both are put back afterwards, so that they draw
    // on the same renderer throughout. The scene is drawn without a step of the main loop, so game
    // time stands still.
    view_->setRenderer(offscreen_.get());
    director->setRenderer(offscreen_.get());
    director->drawScene();
    view_->setRenderer(activeRenderer());
    director->setRenderer(activeRenderer());
}

// The window changed size (or density): the bars, the input mapping and the frame follow it.
void DesktopShell::updateDrawableSize() {
    if (!windowRenderer_) {
        return;
    }
    // The output itself: the renderer answers its presentation area's size.
    SDL_Renderer* renderer = windowRenderer_->getSdlRenderer();
    int wide = 0;
    int high = 0;
    SDL_GetRendererOutputSize(renderer, &wide, &high);
    if (wide <= 0 || high <= 0) {
        return; // minimised
    }
    int unitsWide = 0;
    int unitsHigh = 0;
    SDL_GetWindowSize(window_, &unitsWide, &unitsHigh);
    // Mouse positions come in window units, not pixels. On a high-density display a window 960
    // units wide may have 1920 pixels, which gives a ratio of 2. The check keeps a zero size out
    // of the division.
    if (unitsWide > 0 && unitsHigh > 0) {
        input_->setPixelsPerWindowUnit(float(wide) / float(unitsWide),
                                       float(high) / float(unitsHigh));
    }
    present(Size(float(wide), float(high)));
}

void DesktopShell::toggleFullscreen() {
    if (window_) {
        setShellFullscreen(!isShellFullscreen());
    }
}

void DesktopShell::sendMenuKey() {
    // Recorded like any key, so a replay pauses at the same frame; a replay's own window
    // sends nothing.
    if (AppOptions::liveInput()) {
        Director::getInstance()->getKeypadDispatcher()->dispatchMenuClicked();
    }
}

void DesktopShell::onLifecycle(ShellLifecycle::Change change) {
    Application* application = Application::getInstance();
    if (change == ShellLifecycle::Change::EnteredBackground) {
        input_->cancelAll();
        // A minimised window, a phone's game put aside or a hidden page: the game hears the
        // menu key, which pauses a battle.
        sendMenuKey();
        if (application) {
            application->applicationDidEnterBackground();
        }
    } else if (change == ShellLifecycle::Change::WillEnterForeground && application) {
        application->applicationWillEnterForeground();
    }
}

void DesktopShell::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quit_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateDrawableSize();
        }
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MOVED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            noteWindowedBox();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The player is looking elsewhere (another window, a notification): the battle
            // must not play on unseen.
            sendMenuKey();
        }
        if (event.type == SDL_KEYDOWN && isFullscreenToggle(event.key)) {
            toggleFullscreen();
            continue;
        }
        if (event.type == SDL_RENDER_DEVICE_RESET && windowRenderer_) {
            // The drawing context was lost and made again while the process lives on: the
            // start-up entry sees the view already attached and only rebuilds what was drawn.
            windowRenderer_->onDeviceReset();
            entry_(int(letterbox_.area().size.width), int(letterbox_.area().size.height));
        }
        onLifecycle(lifecycle_.handle(event));
        input_->handle(event);
    }
}

bool DesktopShell::frame() {
    Director* director = Director::getInstance();
    pumpEvents();
    runDeferredBetweenFrames();
    if (quit_ || director->isEnded()) {
        return false;
    }
    double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    frameStart_ = SDL_GetPerformanceCounter();
    double dt = interval;
    if (!fixedStep_ && lastFrame_ != 0) {
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        dt = std::clamp(double(frameStart_ - lastFrame_) / ticksPerSecond, 0.0, kLongestStep);
    }
    lastFrame_ = frameStart_;
    const bool timed = offscreen_ && settings_.headless && settings_.frames &&
                       *settings_.frames - frames_ <= timedFrames_;
    if (timed) {
        view_->setRenderer(offscreen_.get());
        director->setRenderer(offscreen_.get());
    }
    director->mainLoop(dt);
    if (timed) {
        frameMs_.push_back(double(SDL_GetPerformanceCounter() - frameStart_) * 1e3 /
                           double(SDL_GetPerformanceFrequency()));
        view_->setRenderer(activeRenderer());
        director->setRenderer(activeRenderer());
    }
    ++frames_;
    return !(settings_.frames && frames_ >= *settings_.frames);
}

void DesktopShell::waitForNextFrame() {
    if (settings_.headless) {
        return;
    }
    Director* director = Director::getInstance();
    if (!director->isAnimating() || lifecycle_.inBackground()) {
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        return;
    }
    double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    double spent =
        double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
    if (spent < interval) {
        SDL_Delay(Uint32((interval - spent) * 1000));
    }
}

std::optional<int> DesktopShell::begin() {
    requestedExitStatus() = 0;
    if (AppOptions::windowOnRequest() && !settings_.windowGiven) {
        settings_.headless = true;
    }
    AppOptions::setMuted(settings_.muted);
    AppOptions::setHeadless(settings_.headless);
    if (!settings_.dataDir.empty()) {
        FileUtils::shared().setResourceRoot(settings_.dataDir);
    }
    if (!settings_.saveDir.empty()) {
        FileUtils::shared().setWritablePath(settings_.saveDir);
    }
    openLog();
    if (settings_.headless) {
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            fail(std::string("cannot start SDL (") + SDL_GetError() + ")");
            return 1;
        }
        sdlStarted_ = true;
    } else if (!openWindow()) {
        return 1;
    }
    if (!makeRenderers()) {
        return 1;
    }

    Director* director = Director::getInstance();
    input_ = std::make_unique<ShellInput>(*director->getTouchDispatcher(),
                                          *director->getKeypadDispatcher());
    input_->setFingersInArea(windowRenderer_ != nullptr);
    view_ = DrawingView::create();
    DrawingView::setCurrent(view_.get());
    director->setRenderer(activeRenderer());
    present(pixels_);
    updateDrawableSize();

    choosePictureSet();
    // The game's drawing surface is the presented design area, not the whole window.
    entry_(int(letterbox_.area().size.width), int(letterbox_.area().size.height));
    Application* application = Application::getInstance();
    if (application && !application->hasLaunched()) {
        fail("the game did not start");
        return 1;
    }
    // The game has set its design resolution now: lay it out for that shape.
    present(pixels_);
    // Offscreen and headless frames step by exactly the animation interval, so runs repeat.
    fixedStep_ = settings_.headless || !settings_.screenshotPath.empty() || AppOptions::fixedStep();
    if (const char* timed = SDL_getenv("RAMPARTS_TIMED_FRAMES")) {
        timedFrames_ = std::max(0L, std::atol(timed));
    }
    return std::nullopt;
}

int DesktopShell::end() {
    rememberPlacement();
    if (!frameMs_.empty()) {
        std::printf("frame ms:");
        for (double ms : frameMs_) {
            std::printf(" %.3f", ms);
        }
        std::printf("\n");
    }
    if (offscreen_ && settings_.headless) {
        drawScreenshotFrame();
    }
    if (offscreen_ && !offscreen_->savePng(settings_.screenshotPath)) {
        fail("cannot write the screenshot to " + settings_.screenshotPath);
        return 1;
    }
    return requestedExitStatus();
}

// Once, before the game loads a picture: a window made larger later keeps the set it started
// with (the pictures already made would otherwise all have to be made again).
void DesktopShell::choosePictureSet() {
    const Size design = Director::getInstance()->getDesignResolutionSize();
    const Size area = letterbox_.area().size;
    PictureSet::choose(std::min(area.width / design.width, area.height / design.height));
}

void DesktopShell::openLog() {
    setLogEcho(settings_.verbose);
    if (!AppOptions::logFile()) {
        return;
    }
    std::string path = FileUtils::shared().getStatePath() + kLogFileName;
    std::string reason;
    if (!openLogFile(path, reason)) {
        fail("cannot write the log to " + path + " (" + reason + ")");
    }
}

void DesktopShell::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // The scenes hold textures, which hold copies on the renderers: scenes go first.
    Director::getInstance()->reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    BitmapFont::purgeCachedFonts();
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
    DrawingView::setCurrent(nullptr);
    view_.reset();
    FontRenderer::shared().closeFonts();
    mirror_.reset();
    offscreen_.reset();
    headless_.reset();
    windowRenderer_.reset();
    detachShellWindow();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_Quit();
    }
    closeLogFile();
    setLogEcho(true);
}

// Keeps what follows the last slash, so "/usr/bin/game" becomes "game"; a missing or empty first
// argument gets a fixed name.
std::string programName(int argc, char** argv) {
    if (argc <= 0 || !argv[0] || !*argv[0]) {
        return "ramparts";
    }
    std::string path = argv[0];
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void setShellExitStatus(int status) {
    // Takes effect only when set during a run, as run() starts from 0, and a run that fails still
    // answers 1.
    requestedExitStatus() = status;
}

int runDesktopShell(int argc, char** argv, StartupEntry startupEntry,
                    const std::vector<ShellOption>& gameOptions) {
    std::string program = programName(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] ? argv[i] : "");
    }
    ParsedCommandLine parsed = parseShellOptions(arguments, gameOptions);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program.c_str(),
                     parsed.error.c_str(), program.c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::fputs(shellUsage(program, gameOptions).c_str(), stdout);
        return 0;
    }
    auto shell = std::make_unique<DesktopShell>(parsed.settings, std::move(startupEntry), program);
    if (auto status = shell->begin()) {
        return *status;
    }
#ifdef __EMSCRIPTEN__
    // A page must hand the thread back to the browser between frames. Headless runs (replays,
    // simulations) keep the plain loop: nothing needs the thread meanwhile.
    if (shell->windowed()) {
        runBrowserLoop(std::move(shell));
        return 0;
    }
#endif
    while (shell->frame()) {
        shell->waitForNextFrame();
    }
    return shell->end();
}

} // namespace platform
