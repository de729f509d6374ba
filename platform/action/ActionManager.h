#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Action;
class Node;

// Runs the actions of every node; the director owns one and steps it once a frame with the
// time-scaled step. Targets are kept in the order they first got an action and each target's
// actions in the order they were added, so frames are deterministic.
//
// A target is retained while it has actions that run, so an action's target never dangles. A
// target whose actions are paused (a node off the stage) is not: when nothing else holds it,
// it goes, and its actions with it. Anything may be changed from inside an action (a callback may
// run or stop actions on any node, stop every action of its own node, or take its node off the
// stage and drop it):
// - an action added during an update is started at once but first stepped by the next update;
// - an action removed during an update is stopped at once and not stepped again;
// - the actions and targets of the update are retained until it ends.
class ActionManager : public Ref {
public:
    static ActionManager* create();

    // Starts the action on the target. `paused` applies when the target has no actions yet
    // (a node passes whether it is off the stage); otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);

    // Each of these stops the actions it removes.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);

    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    // A paused target's actions keep their state and are not stepped.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    // Drops the target's actions without stopping them; for a node's destructor.
    void forgetTarget(Node* target);

    // Steps every action of every target that is not paused by dt seconds; a step of 0 (the
    // time scale at 0) advances nothing.
    void update(float dt);

private:
    struct Entry;

    ActionManager();
    ~ActionManager() override;

    Entry* find(const Node* target) const;
    // Drops targets left without actions, unless an update is walking the list.
    void dropEmptyEntries();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    int updateDepth_ = 0;
};

} // namespace platform
