/*
 * Draws a ring of flat four-cornered segments and recolours it as a share changes. setShare limits
 * the value, and redraw turns it into a whole number of filled segments, rebuilding the shapes
 * only when that number differs from the one last drawn.
 */
#include "Classes/nextwave/EntryRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/DrawNode.h"

using platform::Point;

namespace {

const platform::Color4F kTrack{0.0f, 0.0f, 0.0f, 0.45f};
const platform::Color4F kFill{1.0f, 0.82f, 0.25f, 0.95f};
const platform::Color4F kNone{0, 0, 0, 0};

// turn is a fraction of the full circle: 0 is the top, and 0.25 gives angle 0, the right-hand
// side.
Point onCircle(Point centre, float radius, float turn) {
    // Clockwise from straight up.
    const float angle = static_cast<float>(std::numbers::pi / 2 - 2 * std::numbers::pi * turn);
    return centre + Point(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

EntryRing* EntryRing::create() {
    return platform::createWithInit<EntryRing>();
}

bool EntryRing::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(platform::Size(kOuterRadius * 2, kOuterRadius * 2));
    shapes_ = platform::DrawNode::create();
    addChild(shapes_);
    // drawnSegments_ starts at -1, so even a share of 0 counts as a change and the empty track is
    // drawn.
    setShare(0);
    return true;
}

void EntryRing::setShare(float share) {
    // NaN is tested first because std::clamp would hand it back unchanged, and it has no integer
    // value for redraw.
    share_ = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f);
    redraw();
}

void EntryRing::redraw() {
    // Rounds to the nearest segment: 0.5 fills 30 of 60, and 0.01 gives floor(0.6 + 0.5) = 1.
    const int filled = static_cast<int>(std::floor(share_ * kSegments + 0.5f));
    if (filled == drawnSegments_) {
        return;
    }
    drawnSegments_ = filled;
    shapes_->clear();
    const Point centre(kOuterRadius, kOuterRadius);
    for (int i = 0; i < kSegments; ++i) {
        const float from = static_cast<float>(i) / kSegments;
        const float to = static_cast<float>(i + 1) / kSegments;
        const Point quad[4] = {
            onCircle(centre, kInnerRadius, from), onCircle(centre, kOuterRadius, from),
            onCircle(centre, kOuterRadius, to), onCircle(centre, kInnerRadius, to)};
        shapes_->drawPolygon(quad, 4, i < filled ? kFill : kTrack, 0, kNone);
    }
}
