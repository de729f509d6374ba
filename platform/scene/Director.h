#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/ResolutionPolicy.h"

namespace platform {

class ActionManager;
class DrawingView;
class FrameObserver;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the game: the scene on stage, the frame loop and the mapping from the design area
// (960 x 640 points, y up) to the window (pixels, y down). A singleton, never destroyed.
//
// One frame (`mainLoop`):
//   1. a pending scene replacement takes effect (old scene: onExit, cleanup, released;
//      new scene: onEnter, onEnterTransitionDidFinish);
//   2. the scheduler ticks with dt (it applies its time scale);
//   3. the action manager steps with dt * time scale;
//   4. the running scene is drawn through the renderer, when there is one;
//   5. the autorelease pool is drained.
// While the animation is stopped a frame does nothing but drain the pool. Frame observers
// hear the start of step 1 and the end of step 4 of every frame that runs.
class Director {
public:
    static Director* getInstance();

    // --- scenes
    // Puts the first scene on stage at once.
    void runWithScene(Scene* scene);
    // Swaps the running scene at the start of the next frame; the last call of a frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // Asks the main loop to stop: isEnded() turns true and the next frame takes the running
    // scene off the stage instead of running it.
    void end();
    bool isEnded() const { return ended_; }

    // --- frame loop
    void mainLoop(double dt);
    // The step the shell aims for between frames (the game sets 1/60 s).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    // Frame statistics: the switch, and the frames run and the average rate (from the steps
    // given to mainLoop) over the last second of game time.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getFramesPerSecond() const { return framesPerSecond_; }
    // Observers are not owned and are told in the order they were added; adding one twice
    // changes nothing. An observer may add or remove observers (itself too) while it is told:
    // one added then is told from the next of the two points on (so it may hear a frame end
    // whose start it missed), one removed then hears nothing more.
    void addFrameObserver(FrameObserver* observer);
    void removeFrameObserver(FrameObserver* observer);

    // --- resolution
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getDesignResolutionSize() const { return designSize_; }
    // The window's size in pixels.
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    // With exact fit the whole design area is visible: size = design size, origin (0, 0).
    Size getVisibleSize() const { return designSize_; }
    Point getVisibleOrigin() const { return Point(); }
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return frameSize_; }
    // Pixels per design point on each axis.
    float getScaleX() const;
    float getScaleY() const;
    // Texture pixels per point (1 by default, 2 for double-density pictures).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // A window position (pixels, y down) as a design point (y up), and back.
    Point convertToGL(const Point& windowPixels) const;
    Point convertToUI(const Point& designPoint) const;
    // Design points to pixels (y flipped) for a drawable of the given pixel size.
    AffineTransform designToPixelsTransform(const Size& pixels) const;

    // --- collaborators
    // Not owned; null draws nothing (headless runs).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // The window shell's drawing view; not owned. Attaching one takes its frame size, and its
    // renderer draws the frames while no renderer is set here.
    void setDrawingView(DrawingView* view);
    DrawingView* getDrawingView() const { return drawingView_; }
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
    // The clear colour of every frame.
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    // For tests: takes the scenes off the stage, drops every schedule, action, handler, frame
    // observer and touch, and restores the defaults (design 960 x 640 exact fit, frame 960 x 640,
    // interval 1/60, content scale 1, time scale 1, animating, not ended, no renderer or view),
    // then drains the pool.
    void reset();

    // Draws the running scene as it stands, without a step: the last frame again, for a
    // screenshot that needs only that one rasterised.
    void drawScene();

private:
    Director();
    ~Director() = delete;
    void applyPendingScene();
    void takeOffStage(RefPtr<Scene>& scene);
    void countFrame(double dt);
    void tellObservers(void (FrameObserver::*event)());

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    bool ended_ = false;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    std::uint64_t totalFrames_ = 0;
    double framesPerSecond_ = 0;
    double statsElapsed_ = 0;
    unsigned statsFrames_ = 0;

    Size designSize_{960, 640};
    Size frameSize_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float contentScaleFactor_ = 1.0f;
    Color4B clearColor_{0, 0, 0, 255};

    Renderer* renderer_ = nullptr;
    DrawingView* drawingView_ = nullptr;
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::vector<FrameObserver*> frameObservers_;
};

} // namespace platform
