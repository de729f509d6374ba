/*
 * Plays the movements of the fixture's "hero" and checks the events, bone poses, bounds and
 * drawing that result. Time advances in two ways: stepFrames runs the Director's main loop for an
 * armature on the stage, and tests that need exact times call update on the armature themselves.
 * The handler set by addHero collects movement events in a list shared by the fixture, and some
 * tests replace it with their own. The Director, its scheduler and its renderer are shared by all
 * tests, so changes to them are undone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArmatureFixture.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/armature/BoneSprite.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

using platform::Armature;
using platform::MovementEventType;
using platform::Point;

namespace {

// The movements run at 24 frames per second, so one such step moves an animation on by 0.4 of its
// frames at normal speed.
constexpr float kFrameStep = 1.0f / 60.0f;

struct Event {
    MovementEventType type;
    std::string movement;
    bool operator==(const Event&) const = default;
};

class ArmaturePlayTest : public armature_fixture::ArmatureTest {
protected:
    void SetUp() override {
        // Must come first: it writes the description and points the resource root at it, and the
        // load below reads from there.
        ArmatureTest::SetUp();
        ASSERT_TRUE(platform::ArmatureDataManager::shared().addArmatureFileInfo(
            "data/imgs/hero.ExportJson"));
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
    }

    // A hero on the stage whose events are written to `events`.
    Armature* addHero() {
        // The scene added to below keeps the armature alive once the autorelease pool has been
        // drained.
        Armature* hero = Armature::create("hero");
        EXPECT_TRUE(hero);
        hero->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                events.push_back({type, id});
            });
        scene->addChild(hero);
        return hero;
    }

    // Runs the full main loop, which both updates scheduled nodes and draws, so a renderer's
    // counts are fresh after each step.
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            platform::Director::getInstance()->mainLoop(kFrameStep);
        }
    }

    // The centre of a bone's picture in the armature's parent space.
    static Point pictureCentre(Armature* armature, const std::string& bone) {
        platform::BoneSprite* sprite = armature->getBone(bone);
        platform::Size size = sprite->getContentSize();
        // The order matters: the picture's point goes into the armature's space first, and only
        // then through the armature's own position, scale and rotation.
        return sprite->pictureToArmature()
            .concat(armature->nodeToParentTransform())
            .apply(Point(size.width / 2, size.height / 2));
    }

    platform::Scene* scene = nullptr;
    std::vector<Event> events;
};

TEST_F(ArmaturePlayTest, LoopingMovementReportsStartThenEveryLoop) {
    Armature* hero = addHero();
    hero->getAnimation()->play("walk");
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "walk"}}));
    stepFrames(34); // 0.58 s: one pass of 0.5 s
    stepFrames(30); // 1.08 s
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "walk"},
                                          {MovementEventType::LOOP_COMPLETE, "walk"},
                                          {MovementEventType::LOOP_COMPLETE, "walk"}}));
    EXPECT_FALSE(hero->getAnimation()->isComplete());
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmaturePlayTest, SingleMovementCompletesOnceAndHoldsItsLastFrame) {
    Armature* hero = addHero();
    hero->getAnimation()->play("shoot");
    stepFrames(30); // 10 frames at 24 fps take 25 frames at 60
    stepFrames(60);
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "shoot"},
                                          {MovementEventType::COMPLETE, "shoot"}}));
    EXPECT_TRUE(hero->getAnimation()->isComplete());
    // Bone 0 is the body and bone 1 the arm.
    platform::BonePose arm = hero->getAnimation()->currentPose(1);
    EXPECT_FLOAT_EQ(arm.rotation, 90);
    // The arm showed picture 1 from frame 0 on, and by the last frame the movement has put picture
    // 0 back.
    EXPECT_EQ(hero->getBone("arm")->getPictureIndex(), 0);
}

TEST_F(ArmaturePlayTest, LoopArgumentOverridesTheMovement) {
    Armature* hero = addHero();
    // The last argument, 0, makes the looping walk run once. Forty steps are 0.67 s, longer than
    // its 0.5 s.
    hero->getAnimation()->play("walk", -1, -1, 0);
    stepFrames(40);
    EXPECT_EQ(events.back(), (Event{MovementEventType::COMPLETE, "walk"}));
    events.clear();
    // Here 1 makes the single movement loop. A pass takes 10 / 24 = 0.42 s, so one second holds
    // the start and two loop ends, three events in all.
    hero->getAnimation()->play("shoot", -1, -1, 1);
    stepFrames(60);
    // An ASSERT, because the next line reads the second element.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, MovementEventType::LOOP_COMPLETE);
}

TEST_F(ArmaturePlayTest, ValuesBetweenKeysAreInterpolatedWithTheKeysEasing) {
    // This armature is not in the scene, so only the update calls below move its time.
    Armature* hero = Armature::create("hero");
    hero->getAnimation()->play("shoot");
    hero->update(5.0f / 24.0f); // frame 5 of 10: t = 0.5, easing "in" gives 0.25
    platform::BonePose arm = hero->getAnimation()->currentPose(1);
    // Every value covers the same eased quarter of its way: 90 x 0.25 = 22.5, 10 x 0.25 = 2.5, 1 +
    // 0.25 = 1.25 and 255 - 200 x 0.25 = 205.
    EXPECT_NEAR(arm.rotation, 22.5f, 1e-3);
    EXPECT_NEAR(arm.x, 2.5f, 1e-3);
    EXPECT_FLOAT_EQ(arm.y, 10.0f) << "a field no key gives keeps the default pose";
    EXPECT_NEAR(arm.scaleX, 1.25f, 1e-4);
    EXPECT_NEAR(arm.opacity, 205.0f, 1e-2);
    EXPECT_EQ(arm.picture, 1) << "pictures hold until the next key";
    EXPECT_EQ(hero->getBone("arm")->getOpacity(), 205);

    // The tween easing argument replaces the movement's; the key's own easing still wins.
    hero->getAnimation()->play("walk", -1, -1, -1, int(platform::TweenEasing::Out));
    hero->update(6.0f / 24.0f); // t = 0.5, "out" gives 0.75 of 12
    EXPECT_NEAR(hero->getAnimation()->currentPose(0).x, 9.0f, 1e-3);
}

TEST_F(ArmaturePlayTest, DurationToBlendsFromTheShownPoseBeforeTheMovementStarts) {
    Armature* hero = Armature::create("hero");
    hero->getAnimation()->play("blend");
    // Right after play, the body still stands at its default y of 20. Halfway through the blend
    // towards 30 it is at 25.
    EXPECT_FLOAT_EQ(hero->getAnimation()->currentPose(0).y, 20.0f);
    hero->update(3.0f / 24.0f); // half of the 6 blend frames
    EXPECT_NEAR(hero->getAnimation()->currentPose(0).y, 25.0f, 1e-3);
    EXPECT_FLOAT_EQ(hero->getAnimation()->getCurrentFrame(), 0.0f);
    // Four more frames make seven: three finish the blend, and the fourth is not lost but counts
    // as the first frame of the pass.
    hero->update(4.0f / 24.0f); // blend over, one frame into the pass
    EXPECT_NEAR(hero->getAnimation()->getCurrentFrame(), 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(hero->getAnimation()->currentPose(0).y, 30.0f);
}

TEST_F(ArmaturePlayTest, SpeedScaleTimeScaleAndPause) {
    Armature* hero = addHero();
    hero->getAnimation()->play("walk");
    hero->getAnimation()->setSpeedScale(2.0f);
    stepFrames(15); // 0.25 s at double speed: frame 12 of 12 -> one loop
    EXPECT_EQ(events.size(), 2u);

    // A time scale of 0 stops everything the scheduler drives, unlike pause further down, which is
    // called on this animation alone.
    platform::Director::getInstance()->getScheduler()->setTimeScale(0.0f);
    float frame = hero->getAnimation()->getCurrentFrame();
    stepFrames(30);
    EXPECT_FLOAT_EQ(hero->getAnimation()->getCurrentFrame(), frame);
    // Back to normal before the pause is tested, so that a frame standing still there can only be
    // due to the pause. The scheduler also outlives this test.
    platform::Director::getInstance()->getScheduler()->setTimeScale(1.0f);

    hero->getAnimation()->pause();
    stepFrames(30);
    EXPECT_FLOAT_EQ(hero->getAnimation()->getCurrentFrame(), frame);
    hero->getAnimation()->resume();
    stepFrames(1);
    EXPECT_GT(hero->getAnimation()->getCurrentFrame(), frame);
}

TEST_F(ArmaturePlayTest, HandlerMayRemoveAndDestroyTheArmature) {
    Armature* hero = addHero();
    int calls = 0;
    hero->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, MovementEventType type, const std::string&) {
            ++calls;
            if (type == MovementEventType::LOOP_COMPLETE) {
                // The handler runs while the armature is still being updated, so the code that
                // called it must cope with the object being destroyed underneath it.
                armature->getAnimation()->play("shoot"); // touches it before it goes
                armature->removeFromParent();            // the scene held the last reference
            }
        });
    hero->getAnimation()->play("walk");
    platform::AutoreleasePool::shared().drain(); // nothing but the scene keeps it now
    // A long frame would report several loop ends; the removal drops the rest.
    platform::Director::getInstance()->mainLoop(0.01);
    // Counted after the step that reports the start, so the difference below covers only what the
    // long step destroys.
    const std::size_t alive = platform::Ref::liveObjectCount();
    platform::Director::getInstance()->mainLoop(2.0);
    // One start and one loop end. The 2 s step spans four passes of the walk, yet nothing more is
    // reported, not even a start for "shoot".
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(platform::Ref::liveObjectCount(), alive - 3) << "the armature and its two bones";
    stepFrames(10); // the scheduler must not call the destroyed armature
}

TEST_F(ArmaturePlayTest, HandlerPlayingAnotherMovementDropsTheOldMovementsLaterEvents) {
    Armature* hero = addHero();
    hero->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, MovementEventType type, const std::string& id) {
            events.push_back({type, id});
            if (type == MovementEventType::LOOP_COMPLETE) {
                armature->getAnimation()->play("shoot");
            }
        });
    hero->getAnimation()->play("walk");
    stepFrames(1);
    // Only the first of the three loop ends may arrive. The missing COMPLETE also shows that the
    // rest of the 1.6 s is not spent on "shoot", which would end after 0.42 s.
    platform::Director::getInstance()->mainLoop(1.6); // three passes of "walk" in one step
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "walk"},
                                          {MovementEventType::LOOP_COMPLETE, "walk"},
                                          {MovementEventType::START, "shoot"}}));
}

TEST_F(ArmaturePlayTest, SizeBoundingBoxAndMirroring) {
    Armature* hero = addHero();
    // Body 20 x 40 centred at y 20; arm 10 x 30 from (5, 30) upwards.
    EXPECT_EQ(hero->getContentSize(), platform::Size(20, 60));
    EXPECT_EQ(hero->getAnchorPoint(), Point(0.5f, 0.0f));
    hero->setPosition(100, 100);
    // The anchor is at the middle of the bottom edge, so the box runs from 100 - 10 = 90 and
    // starts at y 100.
    EXPECT_EQ(hero->getBoundingBox(), platform::Rect(90, 100, 20, 60));
    // The arm's centre is at (5, 30 + 15) in the armature. Mirroring turns the 5 into -5, hence 95
    // below.
    EXPECT_EQ(pictureCentre(hero, "arm"), Point(105, 145));

    hero->setScaleX(-1);
    EXPECT_EQ(pictureCentre(hero, "arm"), Point(95, 145));

    hero->getBone("arm")->setVisible(false);
    hero->setScaleX(1);
    // Bone visibility comes from the pose each frame; the default pose shows it again.
    hero->update(0);
    EXPECT_TRUE(hero->getBone("arm")->isVisible());
}

// The box follows the pose of each frame, however the armature is placed: the body (20 x 40)
// is the widest picture and the arm stays within it while walking.
TEST_F(ArmaturePlayTest, TheBoundingBoxFollowsEachPoseMovedMirroredAndTurned) {
    Armature* hero = addHero();
    hero->setPosition(100, 100);
    hero->getAnimation()->play("walk");
    // Fifteen steps are 6 of the walk's 12 frames, well away from the default pose.
    stepFrames(15);
    const Point body = pictureCentre(hero, "body");
    // Without this, a box that never left the default pose could pass the check below.
    ASSERT_GT(body.x, 101) << "the walk moves the body";
    EXPECT_EQ(hero->getBoundingBox(), platform::Rect(body.x - 10, 100, 20, 60));

    hero->setScaleX(-1);
    const Point mirrored = pictureCentre(hero, "body");
    EXPECT_EQ(hero->getBoundingBox(), platform::Rect(mirrored.x - 10, 100, 20, 60));

    hero->setScaleX(1);
    hero->setRotation(90);
    // A quarter turn swaps the sides of the 20 x 60 box.
    const platform::Rect turned = hero->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 60, 1e-3);
    EXPECT_NEAR(turned.size.height, 20, 1e-3);
}

// Update leaves posing the bones to the first reader; a handler of the frame's events, a hit
// test and a bone read between frames must all see the pose of that frame, as posing would.
TEST_F(ArmaturePlayTest, WhatReadsTheBonesAfterAnUpdateSeesThatFramesPose) {
    Armature* hero = addHero();
    hero->setPosition(100, 100);
    hero->getAnimation()->play("walk");
    platform::Rect boxInHandler;
    hero->getAnimation()->setMovementEventCallFunc(
        [&boxInHandler](Armature* armature, MovementEventType type, const std::string&) {
            if (type == MovementEventType::LOOP_COMPLETE) {
                boxInHandler = armature->getBoundingBox();
            }
        });
    for (int frame = 0; frame < 40; ++frame) {
        // The main loop is not run here, so the armature is not updated a second time by the
        // scheduler.
        hero->update(kFrameStep);
        // Both readings must come before applyPose. Taken after it, they would no longer show
        // whether a reader gets the bones posed by itself.
        const platform::Rect lazily = hero->getBoundingBox();
        const Point arm = pictureCentre(hero, "arm");
        hero->applyPose();
        EXPECT_EQ(lazily, hero->getBoundingBox()) << "frame " << frame;
        EXPECT_EQ(arm, pictureCentre(hero, "arm")) << "frame " << frame;
    }
    EXPECT_GT(boxInHandler.size.width, 0) << "the walk loops within 40 frames";
}

TEST_F(ArmaturePlayTest, AnArmatureWhollyOutsideTheDrawableIsNotWalked) {
    platform::HeadlessRenderer counter(platform::Size(960, 640));
    platform::Director::getInstance()->setRenderer(&counter);
    Armature* hero = addHero(); // 20 x 60 points above its position
    // The box reaches 10 points to either side and 60 up. At x -5 it still covers 0 to 5, at y -62
    // its top is at -2, and at y 642 it begins above the 640 point drawable.
    const struct {
        const char* name;
        Point at;
        int triangles; // two bones, two triangles each
    } cases[] = {
        {"inside", Point(480, 320), 4},     {"reaching in from the left", Point(-5, 320), 4},
        {"just below", Point(480, -62), 0}, {"far right", Point(2000, 320), 0},
        {"above", Point(480, 642), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setPosition(c.at);
        stepFrames(1);
        EXPECT_EQ(counter.lastFrame().triangles, c.triangles);
    }
    // Something else hung on it might reach anywhere: then it is walked as any node.
    platform::Node* attached = platform::Node::create();
    // The box is made from the bones' pictures, so it says nothing about where other children
    // draw.
    hero->addChild(attached);
    hero->setPosition(Point(2000, 320));
    stepFrames(1);
    EXPECT_EQ(counter.lastFrame().triangles, 4);
    // The counter is a local, so the Director must let go of it before the test returns.
    platform::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(ArmaturePlayTest, ColourAndOpacityReachEveryBone) {
    Armature* hero = addHero();
    hero->setColor(platform::colors::red);
    hero->setOpacity(128);
    for (const char* bone : {"body", "arm"}) {
        EXPECT_EQ(platform::displayedColor(hero->getBone(bone)), platform::colors::red);
        EXPECT_EQ(platform::displayedOpacity(hero->getBone(bone)), 128);
    }
}

TEST_F(ArmaturePlayTest, UnknownNamesLogAndChangeNothing) {
    platform::LogCapture capture;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(capture.contains("nobody"));

    Armature* hero = Armature::create("hero");
    hero->getAnimation()->play("walk");
    // Cleared so that the two lines counted below can only come from the two failed calls.
    capture.clear();
    hero->getAnimation()->play("fly");
    hero->getAnimation()->playByIndex(7);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
    hero->getAnimation()->playByIndex(1);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "shoot");
}

TEST_F(ArmaturePlayTest, StopHoldsThePoseAndEndsEvents) {
    Armature* hero = addHero();
    hero->getAnimation()->play("walk");
    stepFrames(15);
    float x = hero->getAnimation()->currentPose(0).x;
    hero->getAnimation()->stop();
    // Drops the start and anything stop might have sent. The 60 steps that follow are long enough
    // for two loop ends if the walk still ran.
    events.clear();
    stepFrames(60);
    EXPECT_TRUE(events.empty());
    // True although the walk loops and would never complete by itself.
    EXPECT_TRUE(hero->getAnimation()->isComplete());
    EXPECT_FLOAT_EQ(hero->getAnimation()->currentPose(0).x, x);
}

} // namespace
