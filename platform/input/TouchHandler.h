#pragma once

#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

class Touch;

// A handler that takes touches one at a time. It sees a touch's moves and end only when it
// claimed the touch by answering true in touchBegan; a handler registered as swallowing then
// keeps that touch from every handler after it.
class SingleTouchHandler {
public:
    virtual ~SingleTouchHandler() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }
    // Whether a zoom at this design point (the mouse wheel) stops here, as a touch there would
    // be swallowed: a modal layer answers true, so that nothing beneath it zooms. Only a
    // swallowing handler is asked. A zoom is never a touch: no touch callback hears it.
    virtual bool takesZoom(const Point& at) {
        (void)at;
        return false;
    }
};

// A handler that takes each event's set of touches at once (those no swallowing single-touch
// handler took). The set is never empty.
class MultiTouchHandler {
public:
    virtual ~MultiTouchHandler() = default;
    virtual void touchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
    // A zoom by `factor` (above 1 enlarges) around a design point: the mouse wheel, or a
    // trackpad's scroll in small steps.
    virtual void zoomed(const Point& around, float factor) {
        (void)around;
        (void)factor;
    }
};

} // namespace platform
