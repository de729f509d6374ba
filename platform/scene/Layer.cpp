/*
 * Keeps a layer's registrations with the director's touch and keypad dispatchers in step with its
 * settings and its time on the stage. The setters record a setting and touch the dispatchers only
 * while the layer runs; onEnter and onExit apply the recorded settings otherwise. The flags
 * survive leaving the stage, so a layer that enters again is registered again without further
 * calls.
 */
#include "platform/scene/Layer.h"

#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {
TouchDispatcher* touchDispatcher() {
    return Director::getInstance()->getTouchDispatcher();
}
KeypadDispatcher* keypadDispatcher() {
    return Director::getInstance()->getKeypadDispatcher();
}
} // namespace

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
}

Layer::~Layer() {
    // Normally done on exit already; a handler must never outlive its layer.
    touchDispatcher()->removeSingleTouchHandler(this);
    touchDispatcher()->removeMultiTouchHandler(this);
    keypadDispatcher()->removeHandler(this);
}

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    // The design size is read once here; a subclass may set another size after this call.
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

void Layer::onEnter() {
    // Before the children enter: their handlers (menus) then come after this one and are
    // asked first among equal priorities.
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    if (keypadEnabled_) {
        keypadDispatcher()->addHandler(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    // The enabled flags are left as they are, since onEnter reads them the next time.
    if (touchEnabled_) {
        unregisterWithTouchDispatcher();
    }
    if (keypadEnabled_) {
        keypadDispatcher()->removeHandler(this);
    }
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this return, enabling twice on the stage would add the same handler twice.
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    // Off the stage the flag alone is enough, because onEnter registers from it.
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterWithTouchDispatcher();
        }
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ != mode) {
        touchMode_ = mode;
        reregisterTouches();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ != priority) {
        touchPriority_ = priority;
        reregisterTouches();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ != swallows) {
        swallowsTouches_ = swallows;
        reregisterTouches();
    }
}

// Applies a changed mode, priority or swallow flag by removing the handler and adding it anew. A
// layer that is disabled or off the stage needs nothing, as the new values are read when it next
// registers.
void Layer::reregisterTouches() {
    if (touchEnabled_ && isRunning()) {
        unregisterWithTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce) {
        touchDispatcher()->addMultiTouchHandler(this, touchPriority_);
    } else {
        touchDispatcher()->addSingleTouchHandler(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterWithTouchDispatcher() {
    // Removes both kinds because touchMode_ may already hold the new mode: after a switch from
    // AllAtOnce to OneByOne, the handler still registered is the multi-touch one.
    touchDispatcher()->removeSingleTouchHandler(this);
    touchDispatcher()->removeMultiTouchHandler(this);
}

bool Layer::touchBegan(Touch* touch) {
    (void)touch;
    // The callbacks from here on have neutral bodies, so a subclass overrides just those its touch
    // mode uses.
    return false;
}

void Layer::touchMoved(Touch* touch) {
    (void)touch;
}

void Layer::touchEnded(Touch* touch) {
    (void)touch;
}

void Layer::touchCancelled(Touch* touch) {
    (void)touch;
}

void Layer::touchesBegan(const std::vector<Touch*>& touches) {
    (void)touches;
}

void Layer::touchesMoved(const std::vector<Touch*>& touches) {
    (void)touches;
}

void Layer::touchesEnded(const std::vector<Touch*>& touches) {
    (void)touches;
}

void Layer::touchesCancelled(const std::vector<Touch*>& touches) {
    (void)touches;
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    // As with touches, a layer that is not running registers later, in onEnter.
    if (isRunning()) {
        if (enabled) {
            keypadDispatcher()->addHandler(this);
        } else {
            keypadDispatcher()->removeHandler(this);
        }
    }
}

void Layer::keyBackClicked() {}

void Layer::keyMenuClicked() {}

} // namespace platform
