#pragma once

#include <SDL_events.h>
#include <map>
#include <optional>

#include "platform/app/Letterbox.h"
#include "platform/core/Geometry.h"

namespace platform {

class KeypadDispatcher;
class TouchDispatcher;

// Turns the window's input events into touches and keys:
// - the left mouse button is touch 0;
// - the mouse wheel is a zoom around the cursor, 10 % a notch (up enlarges), never a touch; a
//   trackpad's smooth scroll zooms by the fractions of a notch it reports;
// - a Ctrl-drag is a pinch around the point where it started;
// - real fingers are touches with the smallest free ids; a finger's move moves them all (a
//   pinch is seen with both fingers in one event);
// - Escape and the system back key are the back key, the menu key the menu key;
// - Space, P, F, 1-4 (the keypad's too), U, S and T, without Ctrl, Alt or the system key, are
//   the game's own keys (KeypadDispatcher::dispatchKey).
// Positions reach the dispatcher in pixels of the presented design area (the letterbox's): a
// touch that begins on a bar touches nothing, and one that began inside keeps being reported
// when it moves out, until it ends.
class ShellInput {
public:
    // Half the distance between the two fingers of a Ctrl-drag pinch, in pixels.
    static constexpr float kPinchRadius = 100;

    ShellInput(TouchDispatcher& touches, KeypadDispatcher& keys);

    // Window coordinates (mouse) times these are drawable pixels; differs on high-density
    // screens.
    void setPixelsPerWindowUnit(float x, float y);
    // The drawable's size, for finger positions (which SDL gives as fractions of the window).
    void setDrawableSize(Size pixels) { drawableSize_ = pixels; }
    // Where the design area is presented in the drawable; until it is set, positions pass
    // through as they are.
    void setLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    // SDL's window renderer hands on finger positions as fractions of its viewport (the
    // presented area), not of the window, with a touch on a bar clamped to the area's edge.
    // With this set (a window renderer draws), fingers are read that way: a finger on an edge
    // of the area began on a bar.
    void setFingersInArea(bool inArea) { fingersInArea_ = inArea; }

    // True when the event was input and was used.
    bool handle(const SDL_Event& event);
    // Ends every touch down as cancelled (the window lost the player's attention).
    void cancelAll();

private:
    // Window units or finger fractions as drawable pixels.
    Point mousePixels(int x, int y) const;
    Point fingerPixels(float x, float y) const;
    // A drawable pixel in the presented area: where a touch begins (none on a bar), and where
    // a touch that is down has gone.
    std::optional<Point> beginningAt(Point pixels) const;
    Point followingAt(Point pixels) const;
    void beginMouse(Point at, bool pinch);
    void moveMouse(Point to);
    void endMouse(Point at);
    int freeId() const;
    std::pair<Point, Point> pinchFingers(Point cursor) const;

    TouchDispatcher& touches_;
    KeypadDispatcher& keys_;
    float pixelsPerUnitX_ = 1;
    float pixelsPerUnitY_ = 1;
    Size drawableSize_{960, 640};
    std::optional<Letterbox> letterbox_;
    bool fingersInArea_ = false;

    bool mouseDown_ = false;
    std::optional<Point> pinchAnchor_; // set while a Ctrl-drag pinch runs
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Point> touchesDown_; // id -> last position, for cancelling
};

} // namespace platform
