#pragma once

#include <vector>

#include "platform/core/Geometry.h"

class KoUIController;
namespace platform {
class Node;
}

// Keeps an open build or upgrade ring wholly usable. The ring stays centred on its tile and
// keeps its size on the screen (whatever the zoom); only when its buttons and labels (with
// their plates) would leave the screen or lie under the HUD's panels does the map slide (a
// short ease), and only as far as that needs. A tile by the map's own edge may need the map past
// its pan limits: it goes there while the ring is open and slides back within them when the ring
// leaves the map.
//
// A ring is a layer at the map's origin whose frame sits on the tile's centre (the battle's
// popups); what counts of it is every button and label in its frame, whatever they are.
class RingInView {
public:
    static constexpr float kSlideSeconds = 0.2f;
    // Room kept between the ring and the screen's edges and the panels.
    static constexpr float kMargin = 4.0f;

    // `ring` is on the map that `control` moves; `screen` and `panels` are in screen points.
    // Answers the slide asked of the map, zero when the ring fits where it opened.
    static platform::Point bringIntoView(platform::Node* ring, platform::Node* frame,
                                         KoUIController* control, const platform::Rect& screen,
                                         const std::vector<platform::Rect>& panels);
    // The boxes of the frame's visible buttons, labels and pictures in the frame's own space, as
    // they are laid out (at the frame's full size, whatever its pop-in animation is doing now).
    static std::vector<platform::Rect> contentParts(const platform::Node* frame);
};
