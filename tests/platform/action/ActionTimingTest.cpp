// Frame timing of timed actions at the game's fixed step of 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "ActionTestFixture.h"
#include "platform/action/Actions.h"
#include "platform/scene/Scheduler.h"

using namespace platform;
using action_test::ActionFixture;
using action_test::ProbeAction;

namespace {

class ActionTimingTest : public ActionFixture {
protected:
    // Stores frame_ as it stands when the callback runs, not when it is built. runFrames raises
    // frame_ before it steps, so a callback in the first step records 1. The vector is captured by
    // reference and must outlive the action.
    CallFunc* recordFrame(std::vector<int>& frames) {
        return CallFunc::create([this, &frames] { frames.push_back(frame_); });
    }
};

TEST_F(ActionTimingTest, CallbackAfterMoveAndDelayArrivesAtTwoSeconds) {
    // 0.5 s and 1.5 s are 30 and 90 frames, so the callback belongs to frame 120. The ten frames
    // after it would show a late or repeated call.
    std::vector<int> calls;
    node_->runAction(Sequence::create(MoveBy::create(0.5f, Point(10, 0)), DelayTime::create(1.5f),
                                      recordFrame(calls)));
    runFrames(130);
    EXPECT_EQ(calls, std::vector<int>{120});
}

TEST_F(ActionTimingTest, InstantRunsInTheFrameThePreviousActionEnds) {
    Point positionAtCall;
    std::vector<int> calls;
    // The move takes 6 frames. All three callbacks must run in that sixth frame, and the middle
    // one must already see the full 30 points.
    node_->runAction(Sequence::create(
        MoveBy::create(0.1f, Point(30, 0)), recordFrame(calls),
        CallFunc::create([&] { positionAtCall = node_->getPosition(); }), recordFrame(calls)));
    runFrames(10);
    EXPECT_EQ(calls, (std::vector<int>{6, 6}));
    EXPECT_EQ(positionAtCall, Point(30, 0));
}

// Each move takes 6 frames, so 100 of them end at frame 600. An error of even a fraction of a
// frame per link would add up and shift the last callback.
TEST_F(ActionTimingTest, LongChainOfMovesDoesNotDrift) {
    std::vector<FiniteTimeAction*> chain;
    for (int i = 0; i < 100; ++i) {
        chain.push_back(MoveBy::create(0.1f, Point(1, 0)));
    }
    std::vector<int> calls;
    chain.push_back(recordFrame(calls));
    node_->runAction(Sequence::create(chain));
    // One frame before the end the node must still be short of 100 and the callback silent, which
    // catches a chain that runs fast.
    runFrames(599);
    EXPECT_LT(node_->getPositionX(), 100.0f);
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_EQ(calls, std::vector<int>{600});
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsTheFrameClock) {
    int rounds = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    runFrames(600);
    // A round is 15 frames and 600 / 15 = 40. Losing one frame per round would make it 16 frames
    // and give only 37 rounds.
    EXPECT_EQ(rounds, 40);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

// Degenerate shapes: when each finishes and what it leaves behind.
TEST_F(ActionTimingTest, DegenerateActionsFinishWhenExpected) {
    struct Case {
        const char* name;
        // Builds the action when its case runs, so the callback counts in that pass's own counter.
        std::function<FiniteTimeAction*(int& calls)> make;
        int framesToFinish;
        int calls;
        float x; // node position when finished
    };
    const std::vector<Case> cases = {
        {"empty sequence", [](int&) { return Sequence::create(std::vector<FiniteTimeAction*>{}); },
         1, 0, 0},
        {"sequence of one",
         [](int&) {
             return Sequence::create(MoveBy::create(0.5f, {5, 0}));
         },
         30, 0, 5},
        {"zero-duration move",
         [](int&) {
             // No duration still costs one frame: the move is applied in the first step, not
             // inside runAction.
             return MoveBy::create(0, {7, 0});
         },
         1, 0, 7},
        {"repeat of an instant",
         [](int& calls) { return Repeat::create(CallFunc::create([&] { ++calls; }), 3); }, 1, 3, 0},
        {"one action twice in a sequence",
         [](int&) {
             // The same object fills both places, so it must start afresh the second time: 6 + 6
             // frames and 3 + 3 points.
             MoveBy* step = MoveBy::create(0.1f, {3, 0});
             return Sequence::create(step, step);
         },
         12, 0, 6},
        {"repeat of a move",
         [](int&) {
             return Repeat::create(MoveBy::create(0.1f, {2, 0}), 5);
         },
         30, 0, 10},
        {"spawn lasts its longest",
         [](int& calls) {
             return Spawn::create(MoveBy::create(0.5f, {4, 0}), CallFunc::create([&] { ++calls; }));
         },
         30, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case starts at x 0 and has no other actions to be counted.
        Node* node = addNode();
        int calls = 0;
        node->runAction(c.make(calls));
        // Runs all but the last frame, 29 of 30 for example, and the action must survive each.
        // With framesToFinish 1 the loop is skipped.
        for (int frame = 1; frame < c.framesToFinish; ++frame) {
            runFrames(1);
            ASSERT_EQ(node->numberOfRunningActions(), 1u) << "finished early, frame " << frame;
        }
        runFrames(1);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x);
    }
}

TEST_F(ActionTimingTest, TimeScaleZeroFreezesEverything) {
    std::vector<int> calls;
    node_->runAction(Sequence::create(MoveBy::create(0.5f, Point(30, 0)), recordFrame(calls)));
    Node* other = addNode();
    other->runAction(recordFrame(calls));
    runFrames(15);
    // The bare callback has run in frame 1, while the sequence is halfway through its 30 frames.
    EXPECT_EQ(calls, std::vector<int>{1});
    director()->getScheduler()->setTimeScale(0);
    // frame_ goes on counting while the scheduler passes no time, so these 100 frames show up in
    // the number recorded below.
    runFrames(100);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 15.0f);
    EXPECT_EQ(calls, std::vector<int>{1});
    director()->getScheduler()->setTimeScale(1);
    runFrames(15);
    // 15 frames before the freeze, 100 frozen and 15 after it make 130.
    EXPECT_EQ(calls, (std::vector<int>{1, 130}));
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.0f);
}

TEST_F(ActionTimingTest, ActionRunFromACallbackStartsOnTheNextFrame) {
    // The reference keeps the probe alive after it has finished, so its records can still be read.
    RefPtr<ProbeAction> probe = ProbeAction::create(0.1f);
    Node* other = addNode();
    node_->runAction(Sequence::create(DelayTime::create(0.05f),
                                      CallFunc::create([&] { other->runAction(probe.get()); })));
    // The delay ends in frame 3. The probe is started at once by runAction but must get no update
    // in that same frame.
    runFrames(3);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(probe->updates.empty());
    // 0.1 s is 6 frames, counted from frame 4. The last update must be exactly 1, followed by a
    // single stop.
    runFrames(6);
    ASSERT_EQ(probe->updates.size(), 6u);
    EXPECT_EQ(probe->updates.back(), 1.0f);
    EXPECT_EQ(probe->stops, 1);
}

} // namespace
