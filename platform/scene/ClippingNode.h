#pragma once

#include <optional>

#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

namespace platform {

// Draws its children only inside the stencil's area, or only outside it when inverted. The
// area is the box, axis-aligned on the screen, around the stencil node as it would be drawn
// under this node (its position is in this node's space; its own parent, if it has one, plays
// no part), including the stencil's children and a draw node's shapes. The stencil itself is
// not drawn. Without a stencil the children are drawn as usual; an invisible stencil covers
// nothing.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool initWithStencil(Node* stencil);

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // The stencil's box in drawable pixels (rounded to whole pixels) for a node-to-pixels
    // transform of this node; none when it covers nothing.
    std::optional<Rect> stencilBoxInPixels(const AffineTransform& nodeToPixels) const;

    void visit(RenderContext& context, const AffineTransform& parentToPixels) override;

protected:
    ClippingNode() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
};

} // namespace platform
