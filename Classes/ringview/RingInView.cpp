#include "Classes/ringview/RingInView.h"

#include "Classes/ringview/FreeSpot.h"

#include <cmath>

#include "Classes/ui/KoUIController.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

// Buttons and labels, and the plates they stand on (a price's plate reaches past its digits).
bool counts(const platform::Node* node) {
    return dynamic_cast<const platform::MenuItem*>(node) ||
           dynamic_cast<const platform::Sprite*>(node) ||
           dynamic_cast<const platform::LabelBMFont*>(node);
}

void gather(const platform::Node* node, const AffineTransform& toFrame, std::vector<Rect>& parts) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        AffineTransform childToFrame = child->nodeToParentTransform().concat(toFrame);
        if (counts(child.get())) {
            parts.push_back(childToFrame.applyToRect(Rect(Point(), child->getContentSize())));
        }
        gather(child.get(), childToFrame, parts);
    }
}

Rect grown(const Rect& rect, float by) {
    return Rect(rect.origin.x - by, rect.origin.y - by, rect.size.width + 2 * by,
                rect.size.height + 2 * by);
}

Rect moved(const Rect& rect, Point by) {
    return Rect(rect.origin + by, rect.size);
}

// Rides on a ring that took the map past its pan limits: when the ring leaves the map, the map
// slides back within them.
class BackInBounds : public platform::Node {
public:
    static BackInBounds* create(KoUIController* control) {
        auto* node = new BackInBounds(control);
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    void onExit() override {
        platform::Node::onExit();
        platform::Node* map = control_->getControllNode();
        if (map && map->isRunning()) {
            control_->slideTo(control_->boundedPosition(map->getPosition()),
                              RingInView::kSlideSeconds);
        }
    }

private:
    explicit BackInBounds(KoUIController* control) : control_(control) {}
    platform::RefPtr<KoUIController> control_;
};

} // namespace

std::vector<Rect> RingInView::contentParts(const platform::Node* frame) {
    std::vector<Rect> parts;
    if (frame) {
        gather(frame, AffineTransform::identity(), parts);
    }
    return parts;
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

    const Point toScreen = map->convertToWorldSpace(tile) - frame->getAnchorPointInPoints();
    std::vector<Rect> parts;
    for (const Rect& part : contentParts(frame)) {
        parts.push_back(grown(moved(part, toScreen), kMargin));
    }
    std::optional<Point> wanted = FreeSpot::shortestMove(parts, screen, panels);
    if (!wanted) {
        // Nowhere clear of the panels: on the screen at least.
        wanted = FreeSpot::shortestMove(parts, screen, {});
    }
    // Below a hundredth of a point it is only rounding.
    if (!wanted || (std::fabs(wanted->x) < 0.01f && std::fabs(wanted->y) < 0.01f)) {
        wanted = Point();
    } else {
        control->slideTo(map->getPosition() + *wanted, kSlideSeconds,
                         KoUIController::Bounds::Ignored);
    }
    // Past the limits, by this ring's slide or because a touch stopped the map on its way
    // back from the last ring's: back within them once this ring is gone.
    const Point to = map->getPosition() + *wanted;
    if (!(control->boundedPosition(to) == to)) {
        if (BackInBounds* back = BackInBounds::create(control)) {
            ring->addChild(back);
        }
    }
    return *wanted;
}
