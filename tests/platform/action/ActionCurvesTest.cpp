// What each timed action does to its node: easing curves, reverses, speed, blink, rotation,
// fades, tints, curves and callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestFixture.h"
#include "platform/action/Actions.h"

using namespace platform;
using action_test::ActionFixture;
using action_test::ProbeAction;

namespace {

using ActionCurvesTest = ActionFixture;

// Feeds each ease by hand with three progress values and checks what reaches the wrapped action. A
// rate r gives t^r for ease in and t^(1/r) for ease out: 0.5^2 = 0.25, and 0.25^(1/2) = 0.5.
// In-out applies the power to each half: at 0.25 it is 0.5 * (2 * 0.25)^2 = 0.125, and at 0.75 it
// is 1 - 0.125 = 0.875.
TEST_F(ActionCurvesTest, EasingCurvesAtSampleTimes) {
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        float t;
        float expected;
    };
    // Bounce in mirrors bounce out, so at 0.5 it is 1 - 0.765625 = 0.234375. Bounce in-out runs
    // the two at half height: at 0.25 it is 0.234375 / 2 = 0.1171875, and at 0.75 it is 0.5 +
    // 0.765625 / 2 = 0.8828125.
    const std::vector<Case> cases = {
        {"in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"in 0.5", [](ActionInterval* a) { return EaseIn::create(a, 0.5f); }, 0.25f, 0.5f},
        {"out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
        {"in-out 2, first half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f,
         0.125f},
        {"in-out 2, second half", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f,
         0.875f},
        {"in-out 0.5", [](ActionInterval* a) { return EaseInOut::create(a, 0.5f); }, 0.125f, 0.25f},
        {"bounce out, mid", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f,
         0.765625f},
        {"bounce out, first landing", [](ActionInterval* a) { return EaseBounceOut::create(a); },
         1 / 2.75f, 1.0f},
        {"bounce in, mid", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f,
         0.234375f},
        {"bounce in-out, first half", [](ActionInterval* a) { return EaseBounceInOut::create(a); },
         0.25f, 0.1171875f},
        {"bounce in-out, second half", [](ActionInterval* a) { return EaseBounceInOut::create(a); },
         0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeAction* probe = ProbeAction::create(1);
        ActionEase* ease = c.make(probe);
        // Started directly instead of through the node, so no frame adds an update beyond the
        // three below.
        ease->startWithTarget(node_);
        for (float t : {0.0f, c.t, 1.0f}) {
            ease->update(t);
        }
        ease->stop();
        ASSERT_EQ(probe->updates.size(), 3u);
        // The ends must be exact; only the middle sample has a tolerance.
        EXPECT_EQ(probe->updates[0], 0.0f);
        EXPECT_NEAR(probe->updates[1], c.expected, 1e-5);
        EXPECT_EQ(probe->updates[2], 1.0f);
        EXPECT_EQ(probe->stops, 1);
    }
}

// Plays each action followed by its reverse on a fresh node and expects the node back in its
// starting state. The hide in the sequence, for example, leaves the node visible again only if its
// reverse shows it.
TEST_F(ActionCurvesTest, ReverseUndoesRelativeActions) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const std::vector<Case> cases = {
        {"move by",
         [] {
             return MoveBy::create(0.5f, {40, -20});
         }},
        {"scale by", [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 135); }},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.2f, {10, 0}), DelayTime::create(0.1f),
                                     RotateBy::create(0.3f, -45), Hide::create());
         }},
        {"spawn of unequal lengths",
         [] {
             return Spawn::create(MoveBy::create(0.5f, {0, 30}), ScaleBy::create(0.2f, 2));
         }},
        {"repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {5, 5}), 3);
         }},
        {"ease in",
         [] {
             return EaseIn::create(MoveBy::create(0.4f, {25, 0}), 3);
         }},
        {"ease in-out", [] { return EaseInOut::create(RotateBy::create(0.4f, 30), 0.5f); }},
        {"bounce in", [] { return EaseBounceIn::create(ScaleBy::create(0.4f, 3)); }},
        {"fade out", [] { return FadeOut::create(0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(100, 100);
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* back = forward->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), forward->getDuration());
        node->runAction(Sequence::create(forward, back));
        // The longest case is the sequence: 0.2 + 0.1 + 0.3 = 0.6 s each way, 72 frames at 60 a
        // second, so 120 frames finish them all.
        runFrames(120);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
        EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
        EXPECT_NEAR(node->getScaleY(), 1, 1e-5);
        EXPECT_NEAR(node->getRotation(), 0, 1e-3);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 255);
    }
}

TEST_F(ActionCurvesTest, ReverseOfSymmetricAndAbsoluteActions) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    EXPECT_FLOAT_EQ(DelayTime::create(0.7f)->reverse()->getDuration(), 0.7f);
    EXPECT_FLOAT_EQ(Blink::create(0.7f, 3)->reverse()->getDuration(), 0.7f);
    Speed* fast = Speed::create(MoveBy::create(1, {10, 0}), 2);
    Speed* fastBack = fast->reverse();
    ASSERT_NE(fastBack, nullptr);
    // The factor carries over as it is: reversing does not turn 2 into 1/2 or -2.
    EXPECT_EQ(fastBack->getSpeed(), 2.0f);

    // An absolute move does not know where it began, so it has no reverse and the call returns
    // null. One such step is enough to leave a whole sequence without a reverse.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(
        Sequence::create(MoveBy::create(1, {1, 1}), TintTo::create(1, colors::red))->reverse(),
        nullptr);
    EXPECT_EQ(capturedLog().assertions().size(), 2u);
}

// The move covers 1 unit a frame at speed 1. Speed 0 holds it at 30 without ending it, and speed 2
// covers the other 30 in 15 frames, so it is still running after 14.
TEST_F(ActionCurvesTest, SpeedCanChangeWhileRunning) {
    Speed* speed = Speed::create(MoveBy::create(1, Point(60, 0)), 1);
    node_->runAction(speed);
    runFrames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.0f);
    speed->setSpeed(0);
    runFrames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30.0f);
    speed->setSpeed(2);
    runFrames(14);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// At speed 2 the 1 s delay ends at frame 30 and the whole 2 s sequence at frame 60. The single
// entry in calls also shows that the callback does not fire again in the frames after.
TEST_F(ActionCurvesTest, SpeedScalesTheWholeSequenceDelayIncluded) {
    std::vector<int> calls;
    Speed* walk =
        Speed::create(Sequence::create(Hide::create(), DelayTime::create(1), Show::create(),
                                       MoveBy::create(1, Point(10, 0)),
                                       CallFunc::create([&] { calls.push_back(frame_); })),
                      2);
    node_->runAction(walk);
    runFrames(1);
    EXPECT_FALSE(node_->isVisible());
    runFrames(29);
    EXPECT_TRUE(node_->isVisible());
    runFrames(40);
    EXPECT_EQ(calls, std::vector<int>{60});
}

TEST_F(ActionCurvesTest, BlinkTogglesAndRestoresVisibility) {
    struct Case {
        bool visibleBefore;
        bool stopEarly;
    };
    // The early stop is made at frame 40, in the hidden half of the second blink, so that the node
    // is visible afterwards only if stopping restores it.
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "visible " << c.visibleBefore << " early " << c.stopEarly);
        Node* node = addNode();
        node->setVisible(c.visibleBefore);
        node->runAction(Blink::create(1, 2)); // each blink: 0.25 s hidden, 0.25 s shown
        std::vector<bool> seen;
        int done = 0;
        for (int frame : {10, 20, 40, 50}) {
            runFrames(frame - done);
            done = frame;
            seen.push_back(node->isVisible());
            if (c.stopEarly && frame == 40) {
                node->stopAllActions();
                break;
            }
        }
        if (!c.stopEarly) {
            EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
        }
        runFrames(20);
        EXPECT_EQ(node->isVisible(), c.visibleBefore);
    }
}

TEST_F(ActionCurvesTest, RotateToTakesTheShortWay) {
    struct Case {
        float from, to;
        float halfway; // rotation at the middle of the turn
    };
    // The turn is brought within half a circle: 350 to 10 goes up 20 degrees through 360, and -90
    // to 180 goes down 90 through -135. Whole turns in the start are dropped, so 720 counts as 0
    // and the middle of the way to 45 is 22.5.
    const std::vector<Case> cases = {
        {0, 90, 45},      {350, 10, 360},   {10, 350, 0},
        {-90, 180, -135}, {720, 45, 22.5f}, {0, 270, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        runFrames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
        runFrames(30);
        // The end is the angle asked for, so 350 to 10 ends at 10 and not at 370.
        EXPECT_FLOAT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionCurvesTest, FadesAndTintsReachTheirTargets) {
    node_->setOpacity(200);
    node_->runAction(FadeTo::create(0.5f, 100));
    runFrames(15);
    EXPECT_EQ(node_->getOpacity(), 150);
    runFrames(15);
    EXPECT_EQ(node_->getOpacity(), 100);

    node_->runAction(FadeIn::create(0.5f)); // from transparent whatever the opacity was
    runFrames(10);
    // Starting from 0, 10 of the 30 frames give 255 / 3 = 85.
    EXPECT_EQ(node_->getOpacity(), 85);
    runFrames(20);
    EXPECT_EQ(node_->getOpacity(), 255);

    node_->runAction(
        Sequence::create(TintTo::create(0.3f, 255, 0, 0), TintTo::create(0.1f, colors::white)));
    runFrames(6);
    // A third of the 18 frames: green and blue fall from 255 by 85.
    EXPECT_EQ(node_->getColor(), (Color3B{255, 170, 170}));
    runFrames(12);
    EXPECT_EQ(node_->getColor(), colors::red);
    runFrames(6);
    EXPECT_EQ(node_->getColor(), colors::white);
}

TEST_F(ActionCurvesTest, BezierFollowsTheCubicCurve) {
    node_->setPosition(0, 0);
    // The config holds two control points and then the end. From (0, 0) the halfway x is (0 + 300
    // + 100) / 8 = 50 and y is (300 + 300) / 8 = 75.
    node_->runAction(BezierTo::create(1, BezierConfig{{0, 100}, {100, 100}, {100, 0}}));
    runFrames(30);
    // At t = 0.5 a cubic is (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_NEAR(node_->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 75, 1e-3);
    runFrames(30);
    EXPECT_EQ(node_->getPosition(), Point(100, 0));
}

TEST_F(ActionCurvesTest, CallbacksGetTheirNodeAndObject) {
    RefPtr<Node> payload = Node::create();
    // Drops the pool's reference from create(), so that the count taken next changes only with the
    // action.
    AutoreleasePool::shared().drain();
    const unsigned held = payload->getReferenceCount();
    Node* calledWith = nullptr;
    Ref* objectGiven = nullptr;
    node_->runAction(Sequence::create(
        CallFuncN::create([&](Node* node) { calledWith = node; }),
        CallFuncO::create([&](Ref* object) { objectGiven = object; }, payload.get())));
    EXPECT_EQ(payload->getReferenceCount(), held + 1);
    runFrames(1);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(calledWith, node_);
    EXPECT_EQ(objectGiven, payload.get());
    EXPECT_EQ(payload->getReferenceCount(), held); // let go with the finished action
}

} // namespace
