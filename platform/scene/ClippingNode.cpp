/*
 * Clips a node's drawing to the upright pixel box around its stencil, or to everything outside
 * that box when inverted. The stencil serves only as a source of bounds: its visible tree is
 * merged into one box, which is rounded to whole pixels and turned into one or more clip areas.
 * The node is then visited once per area, so an inverted clip can draw its children up to four
 * times in a frame.
 */
#include "platform/scene/ClippingNode.h"

#include <cmath>
#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

namespace {

// The box starts out absent rather than as a zero rectangle, which would pull the origin into the
// union.
void growBox(std::optional<Rect>& box, const Rect& rect) {
    box = box ? box->unionWith(rect) : rect;
}

// The pixel box of a node and its visible children, drawn with `nodeToPixels`.
void collectBox(const Node* node, const AffineTransform& nodeToPixels, std::optional<Rect>& box) {
    // A hidden node takes its whole subtree out of the box, even children that are visible
    // themselves.
    if (!node->isVisible()) {
        return;
    }
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        growBox(box, nodeToPixels.applyToRect(Rect(Point(), size)));
    }
    // Shapes are added besides the content size, since they may reach outside it or belong to a
    // node whose size is zero.
    if (auto* drawNode = dynamic_cast<const DrawNode*>(node); drawNode && drawNode->hasShapes()) {
        growBox(box, nodeToPixels.applyToRect(drawNode->shapesBounds()));
    }
    for (const RefPtr<Node>& child : node->getChildren()) {
        collectBox(child.get(), child->nodeToParentTransform().concat(nodeToPixels), box);
    }
}

} // namespace

ClippingNode* ClippingNode::create() {
    return createWithInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return autoreleasedIfInitialised(
        new ClippingNode(), [&](ClippingNode& clip) { return clip.initWithStencil(stencil); });
}

bool ClippingNode::init() {
    return initWithStencil(nullptr);
}

// A null stencil is accepted; visit then draws without clipping.
bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    stencil_ = stencil;
    inverted_ = false;
    return true;
}

std::optional<Rect> ClippingNode::stencilBoxInPixels(const AffineTransform& nodeToPixels) const {
    std::optional<Rect> box;
    if (stencil_) {
        // The stencil is placed in this node's own coordinates, so its transform is applied before
        // the node's.
        collectBox(stencil_.get(), stencil_->nodeToParentTransform().concat(nodeToPixels), box);
    }
    if (!box) {
        return std::nullopt;
    }
    // Whole pixels, so that the areas around the box neither overlap (drawing twice there)
    // nor leave gaps.
    float left = std::round(box->getMinX()), right = std::round(box->getMaxX());
    float top = std::round(box->getMinY()), bottom = std::round(box->getMaxY());
    // A sliver can round to nothing: edges at 3.1 and 3.4 both become 3, which counts as having no
    // box.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return Rect(left, top, right - left, bottom - top);
}

void ClippingNode::visit(RenderContext& context, const AffineTransform& parentToPixels) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_ || !context.renderer) {
        Node::visit(context, parentToPixels);
        return;
    }
    std::optional<Rect> box = stencilBoxInPixels(nodeToParentTransform().concat(parentToPixels));
    std::vector<Rect> areas;
    if (!inverted_) {
        // A stencil without a box lets nothing through here, while the inverted case below draws
        // everything.
        if (!box) {
            return;
        }
        areas.push_back(*box);
    } else if (!box) {
        Node::visit(context, parentToPixels);
        return;
    } else {
        // Everything but the box: the bands above and below it across the whole drawable, and
        // the parts left and right of it level with it.
        Size screen = context.renderer->getPixelSize();
        float top = box->getMinY(), bottom = box->getMaxY();
        float left = box->getMinX(), right = box->getMaxX();
        // With a 100 by 80 drawable and a box from (20, 10) to (60, 50), the bands are 100 by 10
        // and 100 by 30, and the sides 20 by 40 and 40 by 40.
        areas = {
            Rect(0, 0, screen.width, top), Rect(0, bottom, screen.width, screen.height - bottom),
            Rect(0, top, left, bottom - top), Rect(right, top, screen.width - right, bottom - top)};
    }
    for (const Rect& area : areas) {
        // A box that touches or passes an edge of the drawable leaves an area there with no size
        // or a negative one.
        if (area.size.width <= 0 || area.size.height <= 0) {
            continue;
        }
        context.renderer->pushClipRect(area);
        // Takes the parent's transform, not the one combined for the box above, just as the
        // unclipped calls do.
        Node::visit(context, parentToPixels);
        context.renderer->popClipRect();
    }
}

} // namespace platform
