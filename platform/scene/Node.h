#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Scheduler.h"

namespace platform {

class Action;
struct RenderContext;
class Touch;

// The scene-graph element. Coordinates are design points, y up; rotation is in degrees,
// clockwise. A node's transform to its parent is
//   translate(position) * rotate(-rotation) * scale(scaleX, scaleY) * translate(-anchor points)
// where anchor points = anchor point * content size (zero when the anchor is ignored, as
// layers and scenes do).
//
// Children are kept sorted by z-order, ties by order of arrival (adding or reordering a child
// gives it a new, later arrival). A node is "running" while it is on the stage (inside the
// running scene); its actions and schedules only advance while it runs: they are paused on
// exit and resumed on enter.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Public so that createWithInit<T> can make and, when init fails, delete any node type.
    Node() = default;
    ~Node() override;
    static Node* create();
    virtual bool init();

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // `cleanup` also stops the child's actions and schedules, recursively.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child with the tag in child order, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);
    // Gives each listed child its z-order, in list order, and then puts the children in order
    // once: the same order as calling reorderChild for each in turn (each counts as arriving
    // after the ones before it), without searching and moving the child list per child.
    // Entries that are not children of this node are skipped.
    struct ChildDepth {
        Node* child;
        int zOrder;
    };
    void reorderChildren(const std::vector<ChildDepth>& depths);
    int getZOrder() const { return zOrder_; }
    // Reorders the node in its parent (as reorderChild does).
    void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- geometry
    virtual void setPosition(const Point& position);
    virtual void setPosition(float x, float y) { setPosition(Point(x, y)); }
    virtual const Point& getPosition() const { return position_; }
    virtual float getPositionX() const { return position_.x; }
    virtual float getPositionY() const { return position_.y; }
    virtual void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    virtual void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    // Fractions of the content size; (0, 0) = lower-left corner.
    virtual void setAnchorPoint(const Point& anchor);
    virtual const Point& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points as the transform uses it: (0, 0) when the anchor is ignored.
    Point getAnchorPointInPoints() const;
    // Layers and scenes ignore their anchor: their position is their lower-left corner.
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }
    // setScale sets both axes; getScale answers scale x (the axes are assumed equal).
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual float getScale() const { return scaleX_; }
    virtual float getScaleX() const { return scaleX_; }
    virtual float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    // Colour and opacity are stored here; how they reach pixels (and children) is up to the
    // drawing subclasses (see ColorCascade).
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return color_; }
    // What the node is drawn with after its ancestors' fades and tints (ColorCascade's rule),
    // kept up to date as they change rather than worked out by climbing the tree at each draw.
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Works the displayed colour and opacity out again from the parent's, and passes a change
    // on to the children. Called by the setters, when the node is added or removed, and when
    // its cascade switches change.
    void updateDisplayedColor();

    AffineTransform nodeToParentTransform() const;
    // To the coordinates of the root of the tree (the scene: design points).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The same, with local points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    // The touch's current location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle (0, 0, width, height) through nodeToParentTransform: the node's
    // box in its parent's space.
    Rect boundingBox() const;

    // --- stage
    // onEnter resumes the node's actions and schedules and enters the children; onExit does
    // the reverse. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();
    bool isRunning() const { return running_; }
    // Stops the node's actions and schedules, then its children's.
    virtual void cleanup();

    // --- actions (the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t numberOfRunningActions() const;

    // --- schedules (the director's scheduler)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame once scheduleUpdate was called; dt is the time-scaled step.
    virtual void update(float dt);
    // See Scheduler::schedule; the callback usually captures this node.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-frame update.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing
    // Skips an invisible node; otherwise visits the children with negative z, draws the node,
    // then visits the other children, all with nodeToPixels = nodeToParent then parentToPixels.
    virtual void visit(RenderContext& context, const AffineTransform& parentToPixels);
    // Draws the node itself; nothing by default.
    virtual void draw(RenderContext& context, const AffineTransform& nodeToPixels);

    // --- user data (retained)
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

private:
    void insertChild(Node* child, int zOrder);
    // Detaches the child at the index: exit and cleanup when asked, then drop it.
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int zOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = colors::white;
    std::uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_ = colors::white;
    // What the children receive: the displayed values, or for pictures and colour layers only
    // what they received themselves.
    std::uint8_t passedOpacity_ = 255;
    Color3B passedColor_ = colors::white;

    bool running_ = false;
    RefPtr<Ref> userObject_;
};

} // namespace platform
