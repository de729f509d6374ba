/*
 * Converts SDL mouse, wheel, finger and key events into dispatcher calls. A position is scaled to
 * drawable pixels, then shifted into the presented area, with a bar check only where a touch
 * begins or the wheel turns. Mouse and fingers share one table of touches down: free ids are
 * picked from it, and cancelAll ends what it holds. That table is updated before the touch
 * dispatcher is called. Scale, drawable size and letterbox must be current before handle runs,
 * since positions are converted as events arrive.
 */
#include "platform/app/ShellInput.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"

namespace platform {

namespace {
// The mouse's two ids come from the same range that freeId hands to fingers, so beginMouse has to
// check that they are free.
constexpr int kMouseTouch = 0;
constexpr int kPinchPartner = 1;
// Each wheel notch zooms by this much; a trackpad's scroll comes in fractions of a notch.
constexpr float kWheelNotchZoom = 1.1f;
// A flick of a fast wheel can report many notches at once.
constexpr float kMostWheelNotches = 5;
// In pixels; keeps the two pinch fingers from meeting when the cursor nears the point kPinchRadius
// left of the anchor.
constexpr float kShortestPinchHalf = 5;
// A key the game gives a meaning, by the layout's symbol (a T is a T on any layout); held with
// Ctrl, Alt or the system key it is some other shortcut, not the game's.
std::optional<KeypadKey> desktopKey(const SDL_Keysym& key) {
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) {
        return std::nullopt;
    }
    switch (key.sym) {
    case SDLK_SPACE:
        return KeypadKey::Space;
    case SDLK_p:
        return KeypadKey::P;
    case SDLK_f:
        return KeypadKey::F;
    case SDLK_1:
    case SDLK_KP_1:
        return KeypadKey::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
        return KeypadKey::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
        return KeypadKey::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
        return KeypadKey::Digit4;
    case SDLK_u:
        return KeypadKey::U;
    case SDLK_s:
        return KeypadKey::S;
    case SDLK_t:
        return KeypadKey::T;
    default:
        return std::nullopt;
    }
}

} // namespace

ShellInput::ShellInput(TouchDispatcher& touches, KeypadDispatcher& keys)
    : touches_(touches), keys_(keys) {}

void ShellInput::setPixelsPerWindowUnit(float x, float y) {
    // A zero or negative scale falls back to 1, so that positions neither collapse onto one line
    // nor turn negative.
    pixelsPerUnitX_ = x > 0 ? x : 1;
    pixelsPerUnitY_ = y > 0 ? y : 1;
}

Point ShellInput::mousePixels(int x, int y) const {
    return Point(float(x) * pixelsPerUnitX_, float(y) * pixelsPerUnitY_);
}

Point ShellInput::fingerPixels(float x, float y) const {
    // The fraction is of the area here: with an area 960 wide starting at x = 100, 0.5 gives 100 +
    // 480 = 580. The origin is added because beginningAt and followingAt take it off again.
    if (fingersInArea_ && letterbox_) {
        const Rect& area = letterbox_->area();
        return Point(area.origin.x + x * area.size.width, area.origin.y + y * area.size.height);
    }
    return Point(x * drawableSize_.width, y * drawableSize_.height);
}

std::optional<Point> ShellInput::beginningAt(Point pixels) const {
    return letterbox_ ? letterbox_->toAreaInside(pixels) : std::optional<Point>(pixels);
}

Point ShellInput::followingAt(Point pixels) const {
    return letterbox_ ? letterbox_->toArea(pixels) : pixels;
}

int ShellInput::freeId() const {
    int id = 0;
    // Mouse touches count too, as they share the map: with 0 and 2 down the answer is 1.
    while (touchesDown_.count(id)) {
        ++id;
    }
    return id;
}

bool ShellInput::handle(const SDL_Event& event) {
    if (!AppOptions::liveInput()) {
        return false;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // SDL also makes mouse events out of finger touches, marked with this id; using them would
        // report one finger as two touches.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        auto at = beginningAt(mousePixels(event.button.x, event.button.y));
        if (!at) {
            return false; // on a bar
        }
        // Ctrl is read only at the press. Letting go of it during the drag leaves the pinch
        // running, since pinchAnchor_ decides from then on.
        beginMouse(*at, (SDL_GetModState() & KMOD_CTRL) != 0);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) {
            return false;
        }
        moveMouse(followingAt(mousePixels(event.motion.x, event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_) {
            return false;
        }
        endMouse(followingAt(mousePixels(event.button.x, event.button.y)));
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID || mouseDown_ || event.wheel.preciseY == 0) {
            return false;
        }
        float notches = event.wheel.preciseY;
        // A flipped wheel reports its amounts negated; turning them back keeps up as enlarging.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        auto around = beginningAt(mousePixels(event.wheel.mouseX, event.wheel.mouseY));
        if (!around) {
            return false;
        }
        // Eight notches become five, a zoom of 1.1^5, about 1.61; half a notch gives about 1.05,
        // and negative amounts shrink.
        notches = std::clamp(notches, -kMostWheelNotches, kMostWheelNotches);
        // Never a touch: a notch over a button or a building plate must not tap it.
        touches_.handleZoom(*around, std::pow(kWheelNotchZoom, notches));
        return true;
    }
    case SDL_FINGERDOWN: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || fingers_.count(event.tfinger.fingerId)) {
            return false;
        }
        const float x = event.tfinger.x;
        const float y = event.tfinger.y;
        // Both ends are inclusive because a touch on a bar arrives clamped to exactly 0 or 1.
        // Without fingersInArea_ the letterbox alone decides.
        const bool onEdge = x <= 0.0f || x >= 1.0f || y <= 0.0f || y >= 1.0f;
        auto at = fingersInArea_ && onEdge ? std::nullopt : beginningAt(fingerPixels(x, y));
        if (!at) {
            return false; // on a bar: its moves and its lift are not known either
        }
        int id = freeId();
        fingers_[event.tfinger.fingerId] = id;
        touchesDown_[id] = *at;
        touches_.handleTouchesBegin({id}, {*at});
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A finger that began on a bar, or was cancelled by cancelAll, has no entry, so the rest
        // of its events are ignored.
        auto finger = fingers_.find(event.tfinger.fingerId);
        if (finger == fingers_.end()) {
            return false;
        }
        int id = finger->second;
        Point at = followingAt(fingerPixels(event.tfinger.x, event.tfinger.y));
        if (event.type == SDL_FINGERMOTION) {
            touchesDown_[id] = at;
            // Every finger down moves in one event, as a phone reports them: SDL sends one
            // motion per finger, and a pinch is only seen with both fingers together.
            std::vector<int> ids;
            std::vector<Point> points;
            for (const auto& [fingerId, downId] : fingers_) {
                ids.push_back(downId);
            }
            // The map runs in the order of SDL's finger ids, not ours: fingers 7 and 9 may hold
            // ids 1 and 0. Points are gathered after sorting so that each stays at its id's index.
            std::sort(ids.begin(), ids.end());
            for (int downId : ids) {
                points.push_back(touchesDown_[downId]);
            }
            touches_.handleTouchesMove(ids, points);
        } else {
            fingers_.erase(finger);
            touchesDown_.erase(id);
            touches_.handleTouchesEnd({id}, {at});
        }
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat) {
            return false;
        }
        // These keys go by scancode and come before desktopKey, so a held Ctrl or Alt does not
        // stop them.
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
            event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            keys_.dispatchBackClicked();
            return true;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_MENU ||
            event.key.keysym.scancode == SDL_SCANCODE_APPLICATION) {
            keys_.dispatchMenuClicked();
            return true;
        }
        if (auto key = desktopKey(event.key.keysym)) {
            keys_.dispatchKey(*key);
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::pair<Point, Point> ShellInput::pinchFingers(Point cursor) const {
    // Needs pinchAnchor_ to be set. The fingers start 100 pixels either side of the anchor, which
    // stays their midpoint; dragging 50 to the right makes each half 150, so the spread grows from
    // 200 to 300. Dragging up or down also turns the pair.
    Point anchor = *pinchAnchor_;
    Point half = Point(kPinchRadius, 0) + (cursor - anchor);
    float length = half.length();
    if (length < kShortestPinchHalf) {
        // A cursor 98 pixels left of the anchor leaves a half of (2, 0), stretched to (5, 0). A
        // zero vector has no direction to keep, so it points right.
        half = length > 0 ? half * (kShortestPinchHalf / length) : Point(kShortestPinchHalf, 0);
    }
    return {anchor + half, anchor - half};
}

void ShellInput::beginMouse(Point at, bool pinch) {
    // When a finger holds an id the mouse needs, the whole press is dropped: mouseDown_ stays
    // false, so the moves and release that follow are ignored as well.
    if (mouseDown_ || touchesDown_.count(kMouseTouch) ||
        (pinch && touchesDown_.count(kPinchPartner))) {
        return;
    }
    mouseDown_ = true;
    if (pinch) {
        pinchAnchor_ = at;
        auto [first, second] = pinchFingers(at);
        touchesDown_[kMouseTouch] = first;
        touchesDown_[kPinchPartner] = second;
        touches_.handleTouchesBegin({kMouseTouch, kPinchPartner}, {first, second});
    } else {
        touchesDown_[kMouseTouch] = at;
        touches_.handleTouchesBegin({kMouseTouch}, {at});
    }
}

void ShellInput::moveMouse(Point to) {
    if (pinchAnchor_) {
        auto [first, second] = pinchFingers(to);
        touchesDown_[kMouseTouch] = first;
        touchesDown_[kPinchPartner] = second;
        touches_.handleTouchesMove({kMouseTouch, kPinchPartner}, {first, second});
    } else {
        touchesDown_[kMouseTouch] = to;
        touches_.handleTouchesMove({kMouseTouch}, {to});
    }
}

void ShellInput::endMouse(Point at) {
    mouseDown_ = false;
    if (pinchAnchor_) {
        // Worked out before the reset, because pinchFingers reads the anchor.
        auto [first, second] = pinchFingers(at);
        pinchAnchor_.reset();
        touchesDown_.erase(kMouseTouch);
        touchesDown_.erase(kPinchPartner);
        touches_.handleTouchesEnd({kMouseTouch, kPinchPartner}, {first, second});
    } else {
        touchesDown_.erase(kMouseTouch);
        touches_.handleTouchesEnd({kMouseTouch}, {at});
    }
}

void ShellInput::cancelAll() {
    if (touchesDown_.empty()) {
        return;
    }
    std::vector<int> ids;
    std::vector<Point> positions;
    for (const auto& [id, at] : touchesDown_) {
        ids.push_back(id);
        positions.push_back(at);
    }
    // All state is cleared before the dispatcher hears of it, so a later move or release of the
    // same finger or button finds nothing down and is not reported twice.
    touchesDown_.clear();
    fingers_.clear();
    mouseDown_ = false;
    pinchAnchor_.reset();
    touches_.handleTouchesCancel(ids, positions);
}

} // namespace platform
