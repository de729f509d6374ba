#pragma once

#include "platform/core/Ref.h"

namespace platform {

class Node;

// Something a node does over time. The action manager starts an action on its node
// (`startWithTarget`), steps it every frame with the time-scaled step until `isDone`, then
// calls `stop` and lets it go; removing an action early (stopAction, stopAllActions, cleanup of
// the node) calls `stop` too. `stop` is called exactly once for each start.
//
// Composite actions (sequences, repeats, eases, spawns) drive their children through
// `update(t)` only, with t the fraction of the child's duration; `step(dt)` is for the action
// the manager holds, and for the wrappers that keep their own clock (Speed, RepeatForever).
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action: the target is forgotten (getTarget() answers null afterwards).
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Shows the state at fraction t of the duration, t in [0, 1].
    virtual void update(float t);

    // The node the action runs on, null when it is not running.
    Node* getTarget() const { return target_; }
    // The node it was last started on; kept after stop so the manager can find the action.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration, so it can be sequenced, repeated and reversed.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // The action that undoes this one when run after it. Only relative actions can answer; the
    // others report a broken precondition and answer null.
    virtual FiniteTimeAction* reverse() const;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

// Hands a freshly made action to the autorelease pool, for the `create` functions.
template <class T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

} // namespace platform
