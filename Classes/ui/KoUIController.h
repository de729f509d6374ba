#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Layer.h"

namespace platform {
class Touch;
}

// Lets the player drag a large node (a tiled map) under the screen window with one finger,
// fling it on release, and pinch it between two scale limits, while keeping the window covered:
// the node's lower-left corner never comes inside the window's, nor its upper-right.
// An invisible layer that takes touch sets at priority 0, after every single-touch handler.
class KoUIController : public platform::Layer {
public:
    static KoUIController* controllerWithNode(platform::Node* node);
    ~KoUIController() override;

    virtual const platform::Rect& getScreenRect() const { return screenRect_; }
    virtual void setScreenRect(const platform::Rect& rect) { screenRect_ = rect; }
    virtual platform::Node* getControllNode() const { return controllNode_.get(); }
    virtual void setControllNode(platform::Node* node) { controllNode_ = node; }
    virtual float getZoomIn() const { return zoomIn_; }
    virtual void setZoomIn(float scale) { zoomIn_ = scale; }
    virtual float getZoomOut() const { return zoomOut_; }
    virtual void setZoomOut(float scale) { zoomOut_ = scale; }

    // Shows the node's point `point` at the window's centre, within the bounds.
    void screenTo(const platform::Point& point);
    // Places the node at once, within the bounds.
    void mapMoveTo(const platform::Point& position);
    // Eases the node there over 0.3 s, within the bounds.
    void mapMoveActionTo(const platform::Point& position);
    // Where mapMoveTo would put the node for `position`.
    platform::Point boundedPosition(const platform::Point& position) const;
    // Eases the node to `position` (within the bounds, unless they are ignored) over `seconds`,
    // slowing at the end. A fling that would start while it runs (the end of the touch that
    // asked for the slide) does not; a new touch stops it as it stops a fling. Past the bounds
    // the window shows what lies beyond the node: only for a moment (an open ring by the map's
    // edge), and the next drag or pinch brings it back within them.
    enum class Bounds { Kept, Ignored };
    void slideTo(const platform::Point& position, float seconds, Bounds bounds = Bounds::Kept);
    static constexpr int kSlideActionTag = 0x51DE;
    // Whether one finger dragging moves the node (it does unless turned off; a pinch always
    // zooms). Off while something else uses single drags, such as aiming a tool.
    void setDragPans(bool pans) { dragPans_ = pans; }
    bool getDragPans() const { return dragPans_; }
    // One two-finger scale step, measured from where the fingers first touched.
    void moveZoom(platform::Touch* first, platform::Touch* second);

    // The wheel: the scale times `factor`, within the limits, about the screen point `around`
    // (the map's point under it stays there unless the bounds move it), at once. A running
    // slide or fling stops.
    void zoomed(const platform::Point& around, float factor) override;

    void touchesBegan(const std::vector<platform::Touch*>& touches) override;
    void touchesMoved(const std::vector<platform::Touch*>& touches) override;
    void touchesEnded(const std::vector<platform::Touch*>& touches) override;
    void touchesCancelled(const std::vector<platform::Touch*>& touches) override;

private:
    bool initWithNode(platform::Node* node);

    platform::Rect screenRect_;
    platform::RefPtr<platform::Node> controllNode_;
    float zoomIn_ = 0;
    float zoomOut_ = 0;
    bool dragPans_ = true;
};
