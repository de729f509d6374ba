/*
 * Runs the frame loop and owns the state it depends on: the running and pending scenes, the time
 * step's consumers, the frame observers and the two sizes that map design points to pixels. Scene
 * changes are only requested by replaceScene; mainLoop carries them out at the start of a later
 * frame, so a scene is not swapped out under its own callbacks. Each frame then passes one dt
 * through the scheduler, the actions, the drawing and the statistics in that order. Every path
 * through mainLoop ends by draining the autorelease pool.
 */
#include "platform/scene/Director.h"

#include <algorithm>

#include "platform/action/ActionManager.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/DrawingView.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/FrameObserver.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace platform {

namespace {
constexpr Size kDefaultDesignSize{960, 640};
constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes dying during static destruction still reach their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(Scheduler::create()), actionManager_(ActionManager::create()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {
    // Touch positions are converted when they arrive, with the frame and design sizes of that
    // moment, so a later resize needs no new converter. Capturing `this` is sound because the
    // director is never destroyed.
    touchDispatcher_->setLocationConverter(
        [this](const Point& windowPixels) { return convertToGL(windowPixels); });
}

// --- scenes

void Director::runWithScene(Scene* scene) {
    PLATFORM_ASSERT(scene != nullptr, "runWithScene needs a scene");
    PLATFORM_ASSERT(!runningScene_, "runWithScene: a scene is already running, replace it");
    if (scene == nullptr) {
        return;
    }
    // If execution gets past the assertion, a second call becomes an ordinary deferred
    // replacement, so the old scene still gets its exit and cleanup.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    // Drops a replacement requested before the first scene, which would otherwise push this one
    // off the stage on the next frame.
    pendingScene_ = nullptr;
    // Set before onEnter so that code running in the callbacks already finds this scene through
    // getRunningScene.
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    PLATFORM_ASSERT(scene != nullptr, "replaceScene needs a scene");
    if (scene != nullptr) {
        pendingScene_ = scene;
    }
}

void Director::end() {
    ended_ = true;
}

void Director::applyPendingScene() {
    if (!pendingScene_) {
        return;
    }
    // Taken out before any scene callback runs, so a replaceScene made from onExit or onEnter
    // counts as a new request and waits for the next frame.
    RefPtr<Scene> next = std::move(pendingScene_);
    // Replacing the running scene with itself does nothing: it neither exits nor enters again.
    if (next == runningScene_) {
        return;
    }
    takeOffStage(runningScene_);
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::takeOffStage(RefPtr<Scene>& scene) {
    if (!scene) {
        return;
    }
    // Still the running scene while it exits, as its layers may ask.
    RefPtr<Scene> leaving = scene;
    // A scene that is no longer running skips onExit but is still cleaned up.
    if (leaving->isRunning()) {
        leaving->onExit();
    }
    leaving->cleanup();
    // The parameter refers to the director's own member, so this empties that member; `leaving`
    // holds its reference until the function returns.
    scene = nullptr;
}

// --- frame loop

void Director::mainLoop(double dt) {
    // Ending takes precedence over a stopped animation. Further calls after the end are harmless,
    // since takeOffStage returns at once when no scene is left.
    if (ended_) {
        pendingScene_ = nullptr;
        takeOffStage(runningScene_);
    } else if (animating_) {
        tellObservers(&FrameObserver::frameWillRun);
        applyPendingScene();
        scheduler_->update(dt);
        // The scheduler scales dt itself, while the actions are handed the scaled step: 0.02 s at
        // a time scale of 2 becomes 0.04 s. The scale is read after the scheduler's update, so a
        // change made by a scheduled callback affects the actions in the same frame.
        actionManager_->update(static_cast<float>(dt * scheduler_->getTimeScale()));
        drawScene();
        countFrame(dt);
        tellObservers(&FrameObserver::frameDidRun);
    }
    AutoreleasePool::shared().drain();
}

void Director::drawScene() {
    // A renderer set directly wins over the one belonging to the view.
    Renderer* renderer = renderer_;
    if (renderer == nullptr && drawingView_ != nullptr) {
        renderer = drawingView_->getRenderer();
    }
    if (renderer == nullptr) {
        return;
    }
    renderer->beginFrame(clearColor_);
    if (runningScene_) {
        Size pixels = renderer->getPixelSize();
        // A renderer that reports no usable size is drawn to as if it had the window's size.
        if (pixels.width <= 0 || pixels.height <= 0) {
            pixels = frameSize_;
        }
        RenderContext context{renderer, designToPixelsTransform(pixels)};
        runningScene_->visit(context, context.designToPixels);
    }
    renderer->endFrame();
}

void Director::countFrame(double dt) {
    ++totalFrames_;
    ++statsFrames_;
    statsElapsed_ += dt;
    if (statsElapsed_ >= 1.0) {
        // Dividing by the time really gathered, not by 1, keeps long steps honest: three steps of
        // 0.4 s give 3 / 1.2 = 2.5 frames per second.
        framesPerSecond_ = statsFrames_ / statsElapsed_;
        statsFrames_ = 0;
        statsElapsed_ = 0;
        if (displayStats_) {
            log("frames: %llu, fps: %.1f", static_cast<unsigned long long>(totalFrames_),
                framesPerSecond_);
        }
    }
}

void Director::addFrameObserver(FrameObserver* observer) {
    PLATFORM_ASSERT(observer != nullptr, "addFrameObserver needs an observer");
    if (observer != nullptr && std::find(frameObservers_.begin(), frameObservers_.end(),
                                         observer) == frameObservers_.end()) {
        frameObservers_.push_back(observer);
    }
}

void Director::removeFrameObserver(FrameObserver* observer) {
    std::erase(frameObservers_, observer);
}

void Director::tellObservers(void (FrameObserver::*event)()) {
    // Iterates over a copy because a callback may add or remove observers, which would invalidate
    // iterators into the member vector.
    const std::vector<FrameObserver*> told = frameObservers_;
    for (FrameObserver* observer : told) {
        // Still registered: an earlier one may have removed it.
        if (std::find(frameObservers_.begin(), frameObservers_.end(), observer) !=
            frameObservers_.end()) {
            (observer->*event)();
        }
    }
}

void Director::setAnimationInterval(double seconds) {
    PLATFORM_ASSERT(seconds > 0, "the animation interval must be positive");
    if (seconds > 0) {
        animationInterval_ = seconds;
    }
}

// --- resolution

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    PLATFORM_ASSERT(width > 0 && height > 0, "the design resolution must be positive");
    if (width > 0 && height > 0) {
        designSize_ = Size(width, height);
        policy_ = policy;
    }
}

void Director::setFrameSize(float widthPixels, float heightPixels) {
    PLATFORM_ASSERT(widthPixels > 0 && heightPixels > 0, "the frame size must be positive");
    if (widthPixels > 0 && heightPixels > 0) {
        frameSize_ = Size(widthPixels, heightPixels);
    }
}

float Director::getScaleX() const {
    return frameSize_.width / designSize_.width;
}

float Director::getScaleY() const {
    return frameSize_.height / designSize_.height;
}

void Director::setContentScaleFactor(float factor) {
    PLATFORM_ASSERT(factor > 0, "the content scale factor must be positive");
    if (factor > 0) {
        contentScaleFactor_ = factor;
        // Pictures size themselves in points from their pixels through this factor.
        Texture::setContentScaleFactor(factor);
    }
}

Point Director::convertToGL(const Point& windowPixels) const {
    // The flip is done in pixels before scaling. With a 1920 x 1280 frame and a 960 x 640 design,
    // window (200, 280) becomes (100, (1280 - 280) / 2) = (100, 500), and convertToUI turns that
    // back into (200, 280).
    return Point(windowPixels.x / getScaleX(), (frameSize_.height - windowPixels.y) / getScaleY());
}

Point Director::convertToUI(const Point& designPoint) const {
    return Point(designPoint.x * getScaleX(), frameSize_.height - designPoint.y * getScaleY());
}

AffineTransform Director::designToPixelsTransform(const Size& pixels) const {
    return RenderContext::exactFit(designSize_, pixels);
}

// --- collaborators

void Director::setDrawingView(DrawingView* view) {
    drawingView_ = view;
    // A view without a positive size leaves the current frame size alone, and so does detaching
    // with null.
    if (view != nullptr && view->getFrameSize().width > 0 && view->getFrameSize().height > 0) {
        frameSize_ = view->getFrameSize();
    }
}

// --- tests

void Director::reset() {
    // The scene leaves before the scheduler and actions are emptied, so whatever its exit
    // callbacks schedule or start is dropped as well.
    pendingScene_ = nullptr;
    takeOffStage(runningScene_);
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.0f);
    actionManager_->removeAllActions();
    touchDispatcher_->reset();
    keypadDispatcher_->removeAllHandlers();
    keypadDispatcher_->setObserver(nullptr);
    frameObservers_.clear();

    ended_ = false;
    animating_ = true;
    animationInterval_ = kDefaultAnimationInterval;
    displayStats_ = false;
    totalFrames_ = 0;
    framesPerSecond_ = 0;
    statsElapsed_ = 0;
    statsFrames_ = 0;
    designSize_ = kDefaultDesignSize;
    frameSize_ = kDefaultDesignSize;
    policy_ = ResolutionPolicy::ExactFit;
    contentScaleFactor_ = 1.0f;
    // Texture is told the factor separately, so it has to be restored together with the member
    // above.
    Texture::setContentScaleFactor(1.0f);
    clearColor_ = Color4B{0, 0, 0, 255};
    renderer_ = nullptr;
    drawingView_ = nullptr;

    // Comes last so that objects autoreleased during the teardown are let go too.
    AutoreleasePool::shared().drain();
}

} // namespace platform
