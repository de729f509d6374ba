#pragma once

#include <vector>

#include "platform/core/Geometry.h"

class KoUIController;
namespace platform {
class Node;
}

// Keeps an open build or upgrade ring wholly usable. The ring keeps its place around its tile
// and its size on the screen (whatever the zoom); when its buttons and labels would not lie
// wholly inside the screen and clear of the HUD's panels, the map slides (a short ease, within
// its pan limits) so that they do, and when the map cannot move far enough the ring itself is
// nudged by what is left.
//
// A ring is a layer at the map's origin whose frame sits on the tile's centre (the battle's
// popups); what counts of it is every button and label in its frame, whatever they are.
class RingInView {
public:
    static constexpr float kSlideSeconds = 0.2f;
    // Room kept between the ring and the screen's edges and the panels.
    static constexpr float kMargin = 4.0f;

    // `ring` is on the map that `control` moves; `screen` and `panels` are in screen points.
    // Answers how far the ring itself was nudged off its tile, in screen points (and in its
    // frame's own units), zero when the map's slide was enough.
    static platform::Point bringIntoView(platform::Node* ring, platform::Node* frame,
                                         KoUIController* control, const platform::Rect& screen,
                                         const std::vector<platform::Rect>& panels);
    // The box of the frame's buttons and labels in the frame's own space, as it is laid out
    // (at the frame's full size, whatever its pop-in animation is doing now); none when it has
    // neither.
    static platform::Rect contentBox(const platform::Node* frame);
};
