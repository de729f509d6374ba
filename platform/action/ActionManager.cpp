#include "platform/action/ActionManager.h"

#include <algorithm>
#include <utility>

#include "platform/action/Action.h"
#include "platform/core/Log.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

namespace platform {

struct ActionManager::Entry {
    Node* target = nullptr;
    // Held while the target's actions run: a node whose actions are paused (one off the stage)
    // is not kept alive by them, or a node that is never put on the stage again would keep
    // them, and everything they hold, for the rest of the run.
    RefPtr<Node> retained;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;

    void setPaused(bool value) {
        paused = value;
        if (!paused) {
            retained = target;
        } else if (retained) {
            // Into the pool rather than released here: the caller may still be using the node.
            retained->retain();
            retained->autorelease();
            retained.reset();
        }
    }

    bool holds(const Action* action) const {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }
    // Takes the action out of the list; null when it was not there.
    RefPtr<Action> take(const Action* action) {
        auto it = std::find(actions.begin(), actions.end(), action);
        if (it == actions.end()) {
            return nullptr;
        }
        RefPtr<Action> taken = std::move(*it);
        actions.erase(it);
        return taken;
    }
};

ActionManager* ActionManager::create() {
    return autoreleased(new ActionManager());
}

ActionManager::ActionManager() = default;

// Going without stopping: nothing is left to observe a stop when the manager itself goes.
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    PLATFORM_ASSERT(action != nullptr, "action must not be null");
    PLATFORM_ASSERT(target != nullptr, "target must not be null");
    if (!action || !target) {
        return;
    }
    // One action object runs on one node at a time: its state is the progress of that run.
    if (const Entry* running = find(action->getOriginalTarget());
        running && running->holds(action)) {
        PLATFORM_ASSERT(false, "action is already running");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        entry = created.get();
        byTarget_[target] = entry;
        entries_.push_back(std::move(created));
    }
    if (entry->actions.empty()) {
        entry->setPaused(paused);
    }
    entry->actions.emplace_back(action);
    RefPtr<Action> keepAlive(action); // a start that stops its node's actions drops the entry's
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    for (const auto& entry : entries_) {
        targets.push_back(entry->target);
    }
    for (const RefPtr<Node>& target : targets) {
        removeAllActionsFromTarget(target.get());
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    RefPtr<Node> keepTarget(target);
    std::vector<RefPtr<Action>> removed;
    removed.swap(entry->actions);
    for (const RefPtr<Action>& action : removed) {
        action->stop();
    }
    dropEmptyEntries();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) {
        return;
    }
    RefPtr<Node> keepTarget(entry->target);
    if (RefPtr<Action> taken = entry->take(action)) {
        taken->stop();
    }
    dropEmptyEntries();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    PLATFORM_ASSERT(tag != Action::kInvalidTag, "invalid action tag");
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (const Entry* entry = find(target)) {
        for (const RefPtr<Action>& action : entry->actions) {
            if (action->getTag() == tag) {
                return action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->setPaused(true);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->setPaused(false);
    }
}

void ActionManager::forgetTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        return;
    }
    Entry* entry = it->second;
    byTarget_.erase(it);
    // Dropped without stopping: the node is being destroyed, and a stop may call back into it.
    std::vector<RefPtr<Action>> dropped;
    dropped.swap(entry->actions);
    std::erase_if(entries_,
                  [&](const std::unique_ptr<Entry>& held) { return held.get() == entry; });
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (!(dt > 0)) {
        return;
    }
    // What is due this frame, fixed before anything runs and retained until the end.
    std::vector<std::pair<RefPtr<Node>, RefPtr<Action>>> due;
    for (const auto& entry : entries_) {
        if (!entry->paused) {
            for (const RefPtr<Action>& action : entry->actions) {
                due.emplace_back(RefPtr<Node>(entry->target), action);
            }
        }
    }
    ++updateDepth_;
    for (const auto& [target, action] : due) {
        Entry* entry = find(target.get());
        if (!entry || entry->paused || !entry->holds(action.get())) {
            continue; // removed, or its target paused, by an earlier action of this frame
        }
        action->step(dt);
        if (!action->isDone()) {
            continue;
        }
        entry = find(target.get());
        if (entry) {
            // Out of the list before stop, so a stop that stops everything does not stop it twice.
            if (RefPtr<Action> finished = entry->take(action.get())) {
                finished->stop();
            }
        }
    }
    --updateDepth_;
    dropEmptyEntries();
}

void ActionManager::dropEmptyEntries() {
    if (updateDepth_ > 0) {
        return;
    }
    // Targets are released after the lists are consistent: a target's destructor may call back.
    std::vector<RefPtr<Node>> released;
    auto empty = [](const std::unique_ptr<Entry>& entry) { return entry->actions.empty(); };
    for (const auto& entry : entries_) {
        if (empty(entry)) {
            byTarget_.erase(entry->target);
            released.push_back(std::move(entry->retained));
        }
    }
    std::erase_if(entries_, empty);
}

} // namespace platform
