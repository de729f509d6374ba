/*
 * Sets up the shared director for a test, drives it by hand and puts it back afterwards. Time
 * passes only when a test steps frames, each a main loop call with the same fixed step. Touch
 * helpers convert design points to window pixels and pass them straight to the touch dispatcher,
 * without running a frame themselves.
 */
#include "harness/DirectorFixture.h"

#include <cmath>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace testing_support {

using platform::Director;
using platform::Point;

DirectorFixture::DirectorFixture() : renderer_(platform::Size(960, 640)) {}

DirectorFixture::~DirectorFixture() = default;

void DirectorFixture::SetUp() {
    // The capture starts before anything else is touched, so messages logged during the set-up
    // below are in it too.
    log_.emplace();
    // The folder has to change before the reload, so that settings read from it are this test's
    // own.
    platform::FileUtils::shared().setWritablePath(saveFolder_.folder());
    platform::Settings::shared().reload();

    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(960, 640);
    director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(kFrameStep);
    director->setRenderer(&renderer_);
}

void DirectorFixture::TearDown() {
    // The director is reset first, then the pool is drained of objects still waiting for their
    // release. The log capture closes last, so it also covers the teardown.
    Director::getInstance()->reset();
    platform::AutoreleasePool::shared().drain();
    platform::Settings::shared().reload();
    platform::FileUtils::shared().setWritablePath("");
    log_.reset();
}

platform::Scene* DirectorFixture::runEmptyScene() {
    platform::Scene* scene = platform::Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

void DirectorFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::getInstance()->mainLoop(kFrameStep);
    }
}

void DirectorFixture::stepSeconds(double seconds) {
    // The small addend keeps a whole number of frames from being floored to one less by
    // floating-point error: 29.9999999 still gives 30, while 0.04 s is 2.4 frames and runs 2.
    stepFrames(static_cast<int>(std::floor(seconds / kFrameStep + 1e-3)));
}

std::vector<Point> DirectorFixture::toPixels(const std::vector<Point>& design) const {
    std::vector<Point> pixels;
    for (const Point& point : design) {
        // Order is kept, because the dispatcher calls pair ids and points by position. With y
        // flipped, design (100, 40) becomes pixel (100, 600).
        pixels.push_back(Director::getInstance()->convertToUI(point));
    }
    return pixels;
}

void DirectorFixture::press(Point design, int id) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesBegin({id}, toPixels({design}));
}

void DirectorFixture::moveTo(Point design, int id) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesMove({id}, toPixels({design}));
}

void DirectorFixture::release(Point design, int id) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesEnd({id}, toPixels({design}));
}

void DirectorFixture::cancel(Point design, int id) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesCancel({id}, toPixels({design}));
}

void DirectorFixture::tap(Point design, int id) {
    // No frame runs between the two events, so a test that needs time to pass during a touch must
    // call press and release itself.
    press(design, id);
    release(design, id);
}

void DirectorFixture::pressTwo(Point first, Point second) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesBegin({0, 1},
                                                                      toPixels({first, second}));
}

void DirectorFixture::moveTwo(Point first, Point second) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesMove({0, 1},
                                                                     toPixels({first, second}));
}

void DirectorFixture::releaseTwo(Point first, Point second) {
    Director::getInstance()->getTouchDispatcher()->handleTouchesEnd({0, 1},
                                                                    toPixels({first, second}));
}

void DirectorFixture::pressBack() {
    Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
}

} // namespace testing_support
