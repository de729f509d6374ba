#include "Classes/ringview/RingInView.h"

#include "Classes/ringview/FreeSpot.h"

#include <cmath>

#include "Classes/ui/KoUIController.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Node.h"

using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

bool counts(const platform::Node* node) {
    return dynamic_cast<const platform::MenuItem*>(node) ||
           dynamic_cast<const platform::LabelTTF*>(node) ||
           dynamic_cast<const platform::LabelBMFont*>(node);
}

void gather(const platform::Node* node, const AffineTransform& toFrame, bool& found, Rect& box) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        AffineTransform childToFrame = child->nodeToParentTransform().concat(toFrame);
        if (counts(child.get())) {
            const platform::Size& size = child->getContentSize();
            Rect own = childToFrame.applyToRect(Rect(Point(), size));
            box = found ? box.unionWith(own) : own;
            found = true;
        }
        gather(child.get(), childToFrame, found, box);
    }
}

Rect grown(const Rect& rect, float by) {
    return Rect(rect.origin.x - by, rect.origin.y - by, rect.size.width + 2 * by,
                rect.size.height + 2 * by);
}

Rect moved(const Rect& rect, Point by) {
    return Rect(rect.origin + by, rect.size);
}

} // namespace

Rect RingInView::contentBox(const platform::Node* frame) {
    bool found = false;
    Rect box;
    if (frame) {
        gather(frame, AffineTransform::identity(), found, box);
    }
    return box;
}

Point RingInView::bringIntoView(platform::Node* ring, platform::Node* frame,
                                KoUIController* control, const Rect& screen,
                                const std::vector<Rect>& panels) {
    platform::Node* map = control ? control->getControllNode() : nullptr;
    if (!ring || !frame || !map || ring->getParent() != map || frame->getParent() != ring) {
        return Point();
    }
    // The same size on the screen at every zoom: scaled against the map, and placed so that
    // the frame stays on its tile's centre.
    const float zoom = map->getScale() > 0 ? map->getScale() : 1.0f;
    const Point tile = frame->getPosition();
    // The ring's own place (a ring's setPosition places its frame).
    ring->setScale(1.0f / zoom);
    ring->platform::Node::setPosition(tile * (1.0f - 1.0f / zoom));

    const Point tileOnScreen = map->convertToWorldSpace(tile);
    const Rect box =
        grown(moved(contentBox(frame), tileOnScreen - frame->getAnchorPointInPoints()), kMargin);
    std::optional<Point> wanted = FreeSpot::shortestMove(box, screen, panels);
    if (!wanted) {
        // Nowhere clear of the panels: on the screen at least.
        wanted = FreeSpot::shortestMove(box, screen, {});
    }
    if (!wanted || (wanted->x == 0 && wanted->y == 0)) {
        return Point();
    }
    const Point from = map->getPosition();
    const Point to = control->boundedPosition(from + *wanted);
    control->slideTo(to, kSlideSeconds);

    // What the map could not do, the ring does.
    const Rect slid = moved(box, to - from);
    std::optional<Point> rest = FreeSpot::shortestMove(slid, screen, panels);
    if (!rest) {
        rest = FreeSpot::shortestMove(slid, screen, {});
    }
    // Below a hundredth of a point it is only the rounding of the slide.
    if (rest && (std::fabs(rest->x) >= 0.01f || std::fabs(rest->y) >= 0.01f)) {
        ring->platform::Node::setPosition(ring->platform::Node::getPosition() +
                                          *rest * (1.0f / zoom));
        return *rest;
    }
    return Point();
}
