#pragma once

#include <vector>

#include "platform/input/KeypadHandler.h"
#include "platform/input/TouchHandler.h"
#include "platform/scene/Node.h"

namespace platform {

enum class TouchMode {
    AllAtOnce, // a multi-touch handler: touch sets
    OneByOne,  // a single-touch handler: one touch at a time, claimed in touchBegan
};

// A full-screen node that can take touches and the back key. Its anchor is ignored and its
// content size is the design size.
//
// With touches enabled, the layer registers itself when it enters the stage, before its
// children enter (so handlers of its children, such as menus, register after it and are asked
// first among equal priorities), and removes itself when it leaves.
class Layer : public Node,
              public SingleTouchHandler,
              public MultiTouchHandler,
              public KeypadHandler {
public:
    Layer();
    ~Layer() override;
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Changing any touch setting while registered registers the layer again with the new
    // settings (as the newest handler of its priority).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Only for one-by-one mode; true by default.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Registers with the director's touch dispatcher according to the mode, priority and
    // swallow flag (by default: touch sets at priority 0). Overrides register their own way.
    virtual void registerWithTouchDispatcher();
    // Removes the layer from the dispatcher, as either kind of handler.
    virtual void unregisterWithTouchDispatcher();

    // Single-touch callbacks: touchBegan claims nothing unless overridden.
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Multi-touch callbacks.
    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;

    // The back key (and menu key) reach the layer while it runs with the keypad enabled.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override;
    void keyMenuClicked() override;

private:
    void reregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

} // namespace platform
