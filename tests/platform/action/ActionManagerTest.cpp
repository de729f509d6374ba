// The action manager: running, stopping and finding actions, and changes made from inside a
// running action.
#include <gtest/gtest.h>

#include <vector>

#include "ActionTestFixture.h"
#include "platform/action/Actions.h"

using namespace platform;
using action_test::ActionFixture;
using action_test::ProbeAction;

namespace {

using ActionManagerTest = ActionFixture;

// Each case ends a probe that is already running, and the ten frames after it would bring out a
// second stop. The probe's reference is held here so that its counters can be read once the
// manager has let go of it.
TEST_F(ActionManagerTest, StopIsCalledOnceWhicheverWayAnActionEnds) {
    struct Case {
        const char* name;
        std::function<void(Node* node, ProbeAction* probe)> end;
    };
    const std::vector<Case> cases = {
        {"finishes", [this](Node*, ProbeAction*) { runFrames(10); }},
        {"stopAction", [](Node* node, ProbeAction* probe) { node->stopAction(probe); }},
        {"stopActionByTag", [](Node* node, ProbeAction*) { node->stopActionByTag(7); }},
        {"stopAllActions", [](Node* node, ProbeAction*) { node->stopAllActions(); }},
        {"removed with cleanup", [](Node* node, ProbeAction*) { node->removeFromParent(); }},
        {"inside a sequence that is stopped",
         [](Node* node, ProbeAction*) { node->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        RefPtr<ProbeAction> probe = ProbeAction::create(0.1f);
        probe->setTag(7);
        // The name picks the setup: a case whose name begins with "inside" wraps the probe in a
        // sequence, so renaming it changes what is tested.
        bool nested = std::string(c.name).starts_with("inside");
        node->runAction(nested ? static_cast<Action*>(Sequence::create(probe.get())) : probe.get());
        // Two of the probe's six frames, so it is started and not yet finished.
        runFrames(2);
        ASSERT_EQ(probe->starts, 1);
        c.end(node, probe.get());
        runFrames(10);
        EXPECT_EQ(probe->stops, 1);
        EXPECT_EQ(probe->getTarget(), nullptr);
    }
}

TEST_F(ActionManagerTest, FindsAndCountsActionsByTag) {
    Action* walk = node_->runAction(Speed::create(DelayTime::create(5), 1));
    // Tagged after it was started: lookup goes by the tag the action has now.
    walk->setTag(301);
    node_->runAction(DelayTime::create(5));
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);
    EXPECT_EQ(node_->getActionByTag(301), walk);
    EXPECT_EQ(node_->getActionByTag(302), nullptr);
    node_->stopActionByTag(301);
    EXPECT_EQ(node_->getActionByTag(301), nullptr);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    RefPtr<ProbeAction> probe = ProbeAction::create(0.1f);
    Node* other = addNode();
    // The first call takes the probe; the next two are refused with an assertion each, on the same
    // node as well as on another, and start nothing.
    node_->runAction(probe.get());
    node_->runAction(probe.get());
    other->runAction(probe.get());
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"action is already running", "action is already running"}));
    runFrames(6);
    other->runAction(probe.get()); // finished: free to run again
    EXPECT_EQ(probe->starts, 2);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
}

// The node's only owner is its parent: removing it from inside its own sequence destroys it
// once the frame's actions are done, and nothing after the removal runs.
TEST_F(ActionManagerTest, CallbackRemovingItsOwnNodeMidSequence) {
    // Counted before anything is made, so that the final comparison shows the node, its sequence
    // and the sibling all freed.
    const std::size_t before = Ref::liveObjectCount();
    Node* node = addNode();
    bool afterRemoval = false;
    ProbeAction* sibling = ProbeAction::create(1);
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([node] { node->removeFromParent(); }),
        CallFunc::create([&] { afterRemoval = true; }), MoveBy::create(1, Point(5, 5))));
    // Keeps the sibling's counters readable after its node is gone; it is dropped again before the
    // last count.
    RefPtr<ProbeAction> keepSibling = sibling;
    node->runAction(sibling);
    // The delay ends at frame 6, within these ten.
    runFrames(10);
    EXPECT_FALSE(afterRemoval);
    EXPECT_EQ(sibling->stops, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    keepSibling = nullptr;
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ActionManagerTest, RemoveSelfEndsItsSequence) {
    Node* node = addNode();
    bool afterRemoval = false;
    // The delay is 3 frames, so the removal falls within the five run; the callback is instant and
    // would follow in the same frame if the sequence went on.
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                     CallFunc::create([&] { afterRemoval = true; })));
    runFrames(5);
    EXPECT_FALSE(afterRemoval);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, CallbackStoppingAllActionsOfItsNode) {
    ProbeAction* before = ProbeAction::create(1);
    ProbeAction* after = ProbeAction::create(1);
    bool secondCall = false;
    node_->runAction(before);
    // Stops the sequence it is running in, so the second callback must not follow.
    node_->runAction(Sequence::create(CallFunc::create([this] { node_->stopAllActions(); }),
                                      CallFunc::create([&] { secondCall = true; })));
    node_->runAction(after);
    RefPtr<ProbeAction> keepBefore = before, keepAfter = after;
    runFrames(3);
    EXPECT_FALSE(secondCall);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    // `before` had already been stepped this frame; `after` was stopped before its turn.
    EXPECT_EQ(before->updates.size(), 1u);
    EXPECT_TRUE(after->updates.empty());
    EXPECT_EQ(before->stops, 1);
    EXPECT_EQ(after->stops, 1);
}

TEST_F(ActionManagerTest, CallbackChangingActionsOfOtherNodes) {
    Node* later = addNode();
    ProbeAction* doomed = ProbeAction::create(1);
    ProbeAction* added = ProbeAction::create(1);
    RefPtr<ProbeAction> keepDoomed = doomed, keepAdded = added;
    // Runs in node_'s turn, which comes before later's. It stops an action that has not been
    // stepped this frame, starts one on a node still to come, and starts one on the node being
    // stepped; neither new action moves until the next frame.
    node_->runAction(CallFunc::create([&] {
        later->stopAction(doomed);
        later->runAction(added);
        node_->runAction(MoveBy::create(0.1f, Point(6, 0)));
    }));
    later->runAction(doomed);
    runFrames(1);
    EXPECT_TRUE(doomed->updates.empty());
    EXPECT_EQ(doomed->stops, 1);
    EXPECT_EQ(added->starts, 1);
    EXPECT_TRUE(added->updates.empty()); // first stepped on the next frame
    EXPECT_FLOAT_EQ(node_->getPositionX(), 0.0f);
    runFrames(6);
    // Six updates in six frames: stepping began with the frame right after the callback.
    EXPECT_EQ(added->updates.size(), 6u);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 6.0f);
}

TEST_F(ActionManagerTest, StopThatRunsActionsOnTheSameNode) {
    // A game action whose stop starts a follow-up on its own node, as a hit reaction does.
    RefPtr<ProbeAction> probe = ProbeAction::create(0.05f);
    // The stop comes while the manager is still stepping this node, so the new action is added in
    // the middle of that work.
    probe->onStop = [this] { node_->runAction(MoveBy::create(0.05f, Point(3, 0))); };
    node_->runAction(probe.get());
    // The probe ends in the third frame, leaving only the follow-up move, which takes the next
    // three.
    runFrames(3);
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    runFrames(3);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 3.0f);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsOffStage) {
    RefPtr<Node> offStage = Node::create();
    // 1 unit a frame for 30 frames, so the position counts the frames the move has been stepped.
    offStage->runAction(MoveBy::create(0.5f, Point(30, 0)));
    runFrames(60);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0.0f);

    scene_->addChild(offStage.get());
    runFrames(15);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 15.0f);

    offStage->removeFromParentAndCleanup(false); // leaves the stage; its actions wait
    runFrames(60);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 15.0f);
    EXPECT_EQ(offStage->numberOfRunningActions(), 1u);

    scene_->addChild(offStage.get());
    runFrames(15);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, PausedNodeKeepsItsActions) {
    node_->runAction(MoveBy::create(0.5f, Point(30, 0)));
    runFrames(15);
    // Frames spent paused do not count: the move picks up at 15 and ends after 15 more.
    node_->pauseSchedulerAndActions();
    runFrames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 15.0f);
    node_->resumeSchedulerAndActions();
    runFrames(15);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, ActionsWaitingOffTheStageDoNotKeepTheirNodeAlive) {
    struct Case {
        const char* name;
        // Makes a node (and whatever it holds) whose actions wait off the stage, held by
        // nothing but the caller's reference.
        std::function<RefPtr<Node>()> make;
    };
    bool called = false;
    auto walk = [&called] {
        return Sequence::create(MoveBy::create(0.5f, Point(30, 0)),
                                CallFunc::create([&called] { called = true; }));
    };
    const std::vector<Case> cases = {
        {"never on the stage",
         [&] {
             RefPtr<Node> node = Node::create();
             node->runAction(walk());
             return node;
         }},
        {"left the stage without cleanup",
         [&] {
             RefPtr<Node> node = addNode();
             runFrames(1);
             node->runAction(walk());
             // The walk is stepped on stage before the node leaves, so this case covers actions
             // that had been running and not just waiting.
             runFrames(2);
             node->removeFromParentAndCleanup(false);
             return node;
         }},
        {"a child of a node off the stage (a hit splash on an enemy that left the map)",
         [&] {
             RefPtr<Node> parent = Node::create();
             Node* splash = Node::create();
             parent->addChild(splash);
             splash->runAction(walk());
             return parent;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        called = false;
        // Clears leftovers of the case before, so that they do not fall into the count.
        AutoreleasePool::shared().drain();
        const std::size_t before = Ref::liveObjectCount();
        // The returned reference is dropped at once, and with it the node's last owner.
        c.make();
        AutoreleasePool::shared().drain();
        EXPECT_EQ(Ref::liveObjectCount(), before);
        // Twice the length of the move, so a walk still held somewhere would have reached its
        // callback.
        runFrames(60);
        EXPECT_FALSE(called);
    }
}

TEST_F(ActionManagerTest, ResetDropsEveryActionAndItsTargets) {
    const std::size_t before = Ref::liveObjectCount();
    {
        // Made to run off the stage, so its running actions keep it alive.
        RefPtr<Node> loose = Node::create();
        loose->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        loose->resumeSchedulerAndActions();
    }
    AutoreleasePool::shared().drain();
    // loose is out of scope and the rotation never ends by itself, so what is still alive is held
    // by the action manager.
    EXPECT_GT(Ref::liveObjectCount(), before);
    director()->getActionManager()->removeAllActions();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

} // namespace
