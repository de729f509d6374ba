/*
 * Implements the scene tree: ownership and order of children, transforms, inherited colour, stage
 * state and drawing. A parent retains its children, while a child points back with a plain pointer
 * that is cleared on detaching or when the parent dies. Actions and schedules are kept by the
 * director's managers under the node's address, and are paused or resumed as the node leaves or
 * enters the stage. Stage callbacks and drawing may change the tree, so those walks run over a
 * copy of the child list and check that a child still belongs here before using it.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "platform/action/Action.h"
#include "platform/action/ActionManager.h"
#include "platform/core/Log.h"
#include "platform/input/Touch.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {
// Shared by every parent, so that "later arrival" also holds for a child moved between parents.
unsigned long long nextOrderOfArrival = 0;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
} // namespace

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // The scheduler does not keep its targets alive, nor the action manager a node whose
    // actions are paused; a node that dies with work still registered takes it with it.
    scheduler()->unscheduleAllForTarget(this);
    actionManager()->forgetTarget(this);
    // Children may outlive this node through other references, so their back pointers must not be
    // left dangling.
    for (const RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
}

// --- tree

void Node::addChild(Node* child) {
    PLATFORM_ASSERT(child != nullptr, "addChild needs a child");
    if (child) {
        // Keeps the z-order and tag the child already has, for instance a z-order set while it had
        // no parent.
        addChild(child, child->zOrder_, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder) {
    PLATFORM_ASSERT(child != nullptr, "addChild needs a child");
    if (child) {
        addChild(child, zOrder, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    PLATFORM_ASSERT(child != nullptr, "addChild needs a child");
    PLATFORM_ASSERT(child == nullptr || child->parent_ == nullptr,
                    "addChild: the child already has a parent");
    PLATFORM_ASSERT(child != this, "addChild: a node cannot be its own child");
    // Repeats the asserted conditions, so that a bad call leaves the tree unchanged if execution
    // gets past the assertions.
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        return;
    }
    child->tag_ = tag;
    // The parent must be set before updateDisplayedColor, which reads the inherited values through
    // it.
    child->parent_ = this;
    insertChild(child, zOrder);
    child->updateDisplayedColor();
    // If this node is off the stage, the child enters later, when this node's own onEnter walks
    // its children.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    // The child must not be in the list at this point. With siblings at z-orders 0, 0 and 5, a new
    // child at 0 goes in at index 2, before the 5.
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // The newest arrival goes after every child of the same z-order.
    auto position =
        std::upper_bound(children_.begin(), children_.end(), zOrder,
                         [](int z, const RefPtr<Node>& sibling) { return z < sibling->zOrder_; });
    children_.insert(position, RefPtr<Node>(child));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child list may hold the last reference, and the child is still used after it is erased
    // and after callbacks that could drop it.
    RefPtr<Node> keepAlive(child);
    if (child->running_) {
        // Exit runs while the child still has its parent, so an override can still reach it.
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks above may already have moved the child elsewhere.
    if (child->parent_ != this) {
        return;
    }
    child->parent_ = nullptr;
    auto position = std::find(children_.begin(), children_.end(), child);
    if (position != children_.end()) {
        children_.erase(position);
    }
    // Without a parent the inherited values go back to full opacity and white, so the child stops
    // showing the old parent's fade and tint.
    child->updateDisplayedColor();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy keeps the children alive and the loop valid while exit and cleanup callbacks change
    // children_. A child that such a callback has already moved away is left alone.
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent_ == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    PLATFORM_ASSERT(child != nullptr && child->parent_ == this,
                    "reorderChild: not a child of this node");
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    // Erasing the list entry could otherwise destroy the child before it is inserted again. The
    // child does not exit or enter the stage here, so its actions carry on.
    RefPtr<Node> keepAlive(child);
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, zOrder);
}

void Node::reorderChildren(const std::vector<ChildDepth>& depths) {
    bool moved = false;
    for (const ChildDepth& depth : depths) {
        if (depth.child == nullptr || depth.child->parent_ != this) {
            continue;
        }
        // A child listed twice ends with its last z-order and its last arrival number, as two
        // calls to reorderChild would leave it.
        depth.child->zOrder_ = depth.zOrder;
        depth.child->orderOfArrival_ = ++nextOrderOfArrival;
        moved = true;
    }
    if (!moved) {
        return;
    }
    // Children are kept in (z-order, arrival) order, and most units keep their place from one
    // frame to the next: an insertion sort costs one pass plus the few moves.
    auto before = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->zOrder_ < b->zOrder_ ||
               (a->zOrder_ == b->zOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    };
    // Everything left of i is already in order. If children A, B, C at 1, 2, 3 have A set to 5, B
    // moves before A, then C moves before A, which gives B, C, A.
    for (std::size_t i = 1; i < children_.size(); ++i) {
        if (!before(children_[i], children_[i - 1])) {
            continue;
        }
        // The item is held outside the list while larger neighbours shift right, so the emptied
        // slot is never compared.
        RefPtr<Node> item = std::move(children_[i]);
        std::size_t j = i;
        for (; j > 0 && before(item, children_[j - 1]); --j) {
            children_[j] = std::move(children_[j - 1]);
        }
        children_[j] = std::move(item);
    }
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to sort; the value counts once the node is added
        // without an explicit z-order.
        zOrder_ = zOrder;
    }
}

// --- geometry

void Node::setPosition(const Point& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
}

Point Node::getAnchorPointInPoints() const {
    if (ignoreAnchor_) {
        return Point();
    }
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return Point(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedColor();
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor();
}

void Node::updateDisplayedColor() {
    // A node that is not a ColorCascade always takes its parent's values and passes its own
    // displayed ones on. A ColorCascade can refuse opacity or colour separately, and can pass on
    // what it inherited instead of its own.
    const auto* cascade = dynamic_cast<const ColorCascade*>(this);
    std::uint8_t inheritedOpacity = 255;
    Color3B inheritedColor = colors::white;
    if (parent_ && (!cascade || cascade->isCascadeOpacityEnabled())) {
        inheritedOpacity = parent_->passedOpacity_;
    }
    if (parent_ && (!cascade || cascade->isCascadeColorEnabled())) {
        inheritedColor = parent_->passedColor_;
    }
    displayedOpacity_ = multiplyChannel(opacity_, inheritedOpacity);
    displayedColor_ = multiplyColor(color_, inheritedColor);
    const bool passesOwn = !cascade || cascade->passesOwnColorToChildren();
    const std::uint8_t passedOpacity = passesOwn ? displayedOpacity_ : inheritedOpacity;
    const Color3B passedColor = passesOwn ? displayedColor_ : inheritedColor;
    // The node's own displayed values are already stored by now. Stopping here is sound because
    // addChild brings a new child up to date, so children need work only when the passed values
    // change.
    if (passedOpacity == passedOpacity_ && passedColor == passedColor_) {
        return;
    }
    // Stored before the loop, because each child reads them from its parent.
    passedOpacity_ = passedOpacity;
    passedColor_ = passedColor;
    for (const RefPtr<Node>& child : children_) {
        child->updateDisplayedColor();
    }
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

AffineTransform Node::nodeToParentTransform() const {
    const Point anchor = getAnchorPointInPoints();
    // Clockwise degrees in a y-up space are a negative mathematical angle.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // Steps apply in the order written, so the anchor is the pivot for scale and rotation and
    // lands on the position. With anchor points (50, 20), scale 2, no rotation and position (200,
    // 100), the local origin goes to (-50, -20), then (-100, -40), then (100, 60).
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .concat(AffineTransform::scaling(scaleX_, scaleY_))
        .concat(AffineTransform::rotation(radians))
        .concat(AffineTransform::translation(position_.x, position_.y));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Climbs the whole parent chain on every call, as nothing is cached; the root's own transform
    // is included.
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        transform = transform.concat(ancestor->nodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(const Point& world) const {
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpace(const Point& local) const {
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToNodeSpaceAR(const Point& world) const {
    // With anchor points (50, 20), the node's lower-left corner comes out as (-50, -20) and the
    // anchor itself as (0, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    // Uses only this node's content size; children that reach outside it do not enlarge the box.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- stage

void Node::onEnter() {
    // Running first, so that children added by a child's onEnter enter through addChild.
    running_ = true;
    resumeSchedulerAndActions();
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        if (!running_) {
            break; // a child's onEnter took this node off the stage again
        }
        // A child that entered through addChild or by another callback during this loop is already
        // running and must not enter twice.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their callbacks does not enter
    // a node that is leaving.
    running_ = false;
    pauseSchedulerAndActions();
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        if (running_) {
            break; // a child's onExit put this node on the stage again
        }
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // Goes through the children whether or not they are running, so work that is merely paused off
    // the stage is dropped too.
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        child->cleanup();
    }
}

// --- actions

Action* Node::runAction(Action* action) {
    PLATFORM_ASSERT(action != nullptr, "runAction needs an action");
    if (action) {
        // Added paused while the node is off the stage; onEnter resumes it.
        actionManager()->addAction(action, this, !running_);
    }
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    // The manager looks the node up by a non-const pointer, hence the cast.
    return actionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- schedules

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare pointer to this node, which is why the destructor must unschedule
    // it. The call is virtual, so a subclass's update runs.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // A repeat count of 0 means no further runs after the first, which comes after the delay.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler()->unscheduleAllForTarget(this);
}

// Both managers are switched together here and in resumeSchedulerAndActions, so timers and actions
// stop and start as one.
void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- drawing

void Node::visit(RenderContext& context, const AffineTransform& parentToPixels) {
    // This skips the whole subtree, whatever the children's own visibility; actions and schedules
    // are not affected.
    if (!visible_) {
        return;
    }
    // The node's own transform applies first, then the parent's; children get the result as their
    // parentToPixels.
    const AffineTransform nodeToPixels = nodeToParentTransform().concat(parentToPixels);
    // A childless node is drawn directly, which saves copying an empty list.
    if (children_.empty()) {
        draw(context, nodeToPixels);
        return;
    }
    // Drawing code may change the tree (a label rebuilding its glyphs, say).
    const std::vector<RefPtr<Node>> snapshot = children_;
    std::size_t i = 0;
    // Relies on the list being sorted by z-order. With children at -1, 0 and 3, this loop draws
    // the first, then the node draws itself, and the second loop goes on from the same i with the
    // other two.
    for (; i < snapshot.size() && snapshot[i]->zOrder_ < 0; ++i) {
        // A child detached by earlier drawing is still alive in the copy but is no longer drawn
        // here.
        if (snapshot[i]->parent_ == this) {
            snapshot[i]->visit(context, nodeToPixels);
        }
    }
    draw(context, nodeToPixels);
    for (; i < snapshot.size(); ++i) {
        if (snapshot[i]->parent_ == this) {
            snapshot[i]->visit(context, nodeToPixels);
        }
    }
}

// A plain node draws nothing and serves to group and move its children.
void Node::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    (void)context;
    (void)nodeToPixels;
}

} // namespace platform
