/*
 * Moves and scales one node under a screen rectangle, driven by touch sets and the wheel. One
 * finger goes through touchesMoved to mapMoveTo and, on release, to mapMoveActionTo; two fingers
 * go to moveZoom and the wheel to zoomed. Positions stand for the node's lower-left corner and are
 * held between the window size minus the scaled node size and 0. The screen rectangle and both
 * zoom limits start empty, so the owner sets them before input arrives.
 */
#include "Classes/ui/KoUIController.h"

#include <algorithm>
#include <cmath>

#include "platform/action/EaseActions.h"
#include "platform/action/MoveActions.h"
#include "platform/core/Log.h"
#include "platform/input/Touch.h"

using platform::Point;
using platform::Touch;

// The answer is autoreleased, or null when the layer's init fails. A null node is accepted; the
// movement methods then do nothing.
KoUIController* KoUIController::controllerWithNode(platform::Node* node) {
    auto* controller = new KoUIController();
    if (controller->initWithNode(node)) {
        controller->autorelease();
        return controller;
    }
    delete controller;
    return nullptr;
}

KoUIController::~KoUIController() = default;

bool KoUIController::initWithNode(platform::Node* node) {
    if (!Layer::init()) {
        return false;
    }
    setTouchMode(platform::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);
    setControllNode(node);
    return true;
}

// With a 960 x 640 window, the point (700, 500) asks for the position (-220, -180), which
// mapMoveTo then bounds. The point is taken in scaled units: the node's scale is not applied to
// it.
void KoUIController::screenTo(const Point& point) {
    const platform::Size& screen = screenRect_.size;
    mapMoveTo(Point(screen.width * 0.5f, screen.height * 0.5f) - point);
}

// A node 2000 wide at scale 0.8 in a window 960 wide has xMin = 960 - 1600 = -640, so x stays
// within -640 to 0.
void KoUIController::mapMoveTo(const Point& position) {
    if (!controllNode_) {
        return;
    }
    float scale = controllNode_->getScale();
    const platform::Size& size = controllNode_->getContentSize();
    const platform::Size& screen = screenRect_.size;
    float x = position.x;
    float y = position.y;
    if (x >= 0) {
        x = 0;
    }
    if (y >= 0) {
        y = 0;
    }
    // Applied second so that a node smaller than the window sits at xMin, not at 0.
    float xMin = screen.width - scale * size.width;
    float yMin = screen.height - scale * size.height;
    if (x <= xMin) {
        x = xMin;
    }
    if (y <= yMin) {
        y = yMin;
    }
    platform::log("xMin:%f,yMin:%f,m_screenRect.size=[%f,%f]", xMin, yMin, screen.width,
                  screen.height);
    platform::log("mapSize=[%f,%f], lastPos[%f,%f]", scale * size.width, scale * size.height, x, y);
    platform::log("[%f,%f]", scale * size.width - screen.width,
                  scale * size.height - screen.height);
    controllNode_->setPosition(x, y);
}

void KoUIController::mapMoveActionTo(const Point& position) {
    if (!controllNode_ || controllNode_->getActionByTag(kSlideActionTag)) {
        return;
    }
    float scale = controllNode_->getScale();
    const platform::Size& size = controllNode_->getContentSize();
    const platform::Size& screen = screenRect_.size;
    float x = position.x;
    float y = position.y;
    if (x >= 0) {
        x = 0;
    }
    if (y >= 0) {
        y = 0;
    }
    // Truncation goes toward zero: -640.6 becomes -640, so a fling over a wide node ends up to a
    // point short of where a drag can go.
    float xMin = std::trunc(screen.width - scale * size.width);
    float yMin = screen.height - scale * size.height;
    if (x <= xMin) {
        x = xMin;
    }
    if (y <= yMin) {
        y = yMin;
    }
    controllNode_->runAction(
        platform::EaseIn::create(platform::MoveTo::create(0.3f, Point(x, y)), 0.5f));
}

Point KoUIController::boundedPosition(const Point& position) const {
    if (!controllNode_) {
        return position;
    }
    float scale = controllNode_->getScale();
    const platform::Size& size = controllNode_->getContentSize();
    const platform::Size& screen = screenRect_.size;
    Point bounded(std::min(position.x, 0.0f), std::min(position.y, 0.0f));
    // Second, as in mapMoveTo: a node smaller than the window sits at the minimum.
    bounded.x = std::max(bounded.x, screen.width - scale * size.width);
    bounded.y = std::max(bounded.y, screen.height - scale * size.height);
    return bounded;
}

void KoUIController::slideTo(const Point& position, float seconds, Bounds bounds) {
    if (!controllNode_) {
        return;
    }
    controllNode_->stopActionByTag(kSlideActionTag);
    const Point to = bounds == Bounds::Kept ? boundedPosition(position) : position;
    platform::Action* slide =
        platform::EaseOut::create(platform::MoveTo::create(seconds, to), 2.0f);
    // mapMoveActionTo looks for this tag and starts no fling while it finds it.
    slide->setTag(kSlideActionTag);
    controllNode_->runAction(slide);
}

void KoUIController::moveZoom(Touch* first, Touch* second) {
    if (!controllNode_) {
        return;
    }
    // All four points pass through the node's present transform, so the spread is in node units:
    // 100 screen points at scale 0.5 count as 200. That gives a step of 0.4 and adds 0.36 to the
    // scale. The spread is counted from first contact, so each call adds it anew to the present
    // scale.
    Point startA = controllNode_->convertToNodeSpace(first->getStartLocation());
    Point startB = controllNode_->convertToNodeSpace(second->getStartLocation());
    Point nowA = controllNode_->convertToNodeSpace(first->getLocation());
    Point nowB = controllNode_->convertToNodeSpace(second->getLocation());
    float diff = nowA.distance(nowB) - startA.distance(startB);
    if (std::fabs(diff) < 3.0f) {
        return;
    }
    float scale = controllNode_->getScale();
    float step = diff * 0.002f;
    float newScale = scale + static_cast<float>(static_cast<double>(step) * 0.9);
    platform::log("newScale1:%f ,ZoomOut:%f", newScale, zoomOut_);
    if (newScale > zoomIn_) {
        newScale = zoomIn_;
    } else if (newScale < zoomOut_) {
        newScale = zoomOut_;
    }
    // Growing needs no such step: it only lowers the minimums, so a position within the bounds
    // stays within them.
    if (newScale < scale) {
        // Shrinking could uncover the window's upper-right: pull the node back from below.
        const platform::Size& size = controllNode_->getContentSize();
        const platform::Size& screen = screenRect_.size;
        Point position = controllNode_->getPosition();
        float xMin = screen.width - newScale * size.width;
        float yMin = screen.height - newScale * size.height;
        if (position.x <= xMin) {
            position.x = xMin;
        }
        if (position.y <= yMin) {
            position.y = yMin;
        }
        controllNode_->setPosition(position);
    }
    platform::log("newScale2:%f ,ZoomOut:%f", newScale, zoomOut_);
    controllNode_->setScale(newScale);
}

void KoUIController::zoomed(const Point& around, float factor) {
    if (!controllNode_) {
        return;
    }
    const float scale = controllNode_->getScale();
    // std::clamp requires a lower limit no greater than the upper one; the inner max ensures that,
    // and zoomOut_ wins when the two are crossed.
    const float newScale = std::clamp(scale * factor, zoomOut_, std::max(zoomOut_, zoomIn_));
    // At a limit nothing changes, so a running slide or fling goes on. A scale of zero has to
    // leave here, before the division below.
    if (newScale == scale || scale <= 0) {
        return;
    }
    controllNode_->stopAllActions();
    // The map point under the cursor, which stays under it.
    const Point under = (around - controllNode_->getPosition()) * (1.0f / scale);
    controllNode_->setScale(newScale);
    // The scale is set first because boundedPosition reads it from the node. With the node at x =
    // -200 and the cursor at 100, the point under it is 300 at scale 1; at scale 1.2 the node goes
    // to 100 - 360 = -260.
    controllNode_->setPosition(boundedPosition(around - under * newScale));
}

void KoUIController::touchesBegan(const std::vector<Touch*>& touches) {
    platform::log("KoUIController::touchesBegan");
    if (touches.size() < 2 && controllNode_) {
        controllNode_->stopAllActions(); // a running fling stops where it is
    }
}

void KoUIController::touchesMoved(const std::vector<Touch*>& touches) {
    if (!controllNode_) {
        return;
    }
    if (touches.size() < 2) {
        if (!dragPans_) {
            return;
        }
        mapMoveTo(controllNode_->getPosition() + touches.front()->getDelta());
    } else if (touches.size() == 2) {
        moveZoom(touches[0], touches[1]);
    }
}

void KoUIController::touchesEnded(const std::vector<Touch*>& touches) {
    if (touches.size() < 2 && controllNode_ && dragPans_) {
        // The last movement times seven sets the fling's length: a finger leaving at 12 points per
        // event sends the node 84 points further, before the bounds apply.
        mapMoveActionTo(controllNode_->getPosition() + touches.front()->getDelta() * 7.0f);
    }
}

void KoUIController::touchesCancelled(const std::vector<Touch*>& touches) {
    touchesEnded(touches);
}
