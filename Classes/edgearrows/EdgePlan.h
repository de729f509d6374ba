#pragma once

#include <vector>

#include "platform/core/Geometry.h"

// Where the arrows at the screen's edge go for enemies out of view: plain geometry on screen
// points, apart from any scene.
class EdgePlan {
public:
    // From this share of its road on, an enemy is near the end: its arrow is marked stronger.
    static constexpr float kNearTheEnd = 2.0f / 3.0f;
    // Arrows closer than this to one drawn already are not drawn again (a group off screen
    // gets one arrow, for the one furthest along).
    static constexpr float kLeastApart = 40;

    struct Target {
        platform::Point onScreen;
        float progress = 0; // the share of its road walked, 0 to 1
    };
    struct Arrow {
        platform::Point at;  // on the view shrunk by the inset
        float degrees = 0;   // clockwise from pointing right, towards the target
        bool strong = false; // for a target near the end
    };

    // The arrow for one point outside the view: where the line from the view's centre to it
    // crosses the view shrunk by `inset`, turned towards it. None for a point in the view.
    static bool arrowTowards(const platform::Rect& view, float inset, platform::Point target,
                             Arrow& arrow);
    // The arrows for every target out of the view, those furthest along first.
    static std::vector<Arrow> plan(const platform::Rect& view, float inset,
                                   std::vector<Target> targets);
};
