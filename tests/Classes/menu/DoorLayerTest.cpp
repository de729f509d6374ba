/*
 * Closes and opens a DoorLayer frame by frame and checks where its two halves stand, when its
 * sound and callbacks come, and when it leaves the scene. The fixture builds the door and adds it
 * to the scene before each test, so a slide begun by closeDoor or openDoor moves on only as the
 * test steps frames. The counts assume 60 frames a second: 30 for a slide, 120 until the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/menu/DoorLayer.h"
#include "ScreenFixture.h"
#include "platform/core/String.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kDoorSound = "data/geffect/doorclose.mp3";

class DoorLayerTest : public app_test::ScreenTest {
protected:
    // The base set-up comes first because the scene and the pictures belong to it, and the
    // pictures are added before the door that shows them is created.
    void SetUp() override {
        ScreenTest::SetUp();
        addPicture("data/imgs/door1.png", 960, 420);
        addPicture("data/imgs/door2.png", 960, 420);
        addPicture("data/imgs/test_button.png", 100, 100);
        door_ = DoorLayer::create();
        scene()->addChild(door_.get());
    }
    int doorSounds() const {
        int count = 0;
        for (const std::string& file : effectFiles()) {
            count += file == kDoorSound;
        }
        return count;
    }

    // Holds a reference of its own, so the door and its halves can still be asked about after
    // openDoor has taken the door off the scene.
    platform::RefPtr<DoorLayer> door_;
};

TEST_F(DoorLayerTest, StartsOpenAndHiddenAndPreloadsItsSound) {
    EXPECT_EQ(door_->getTouchPriority(), -1024);
    platform::Sprite* upper = door_->getUpperHalf();
    platform::Sprite* lower = door_->getLowerHalf();
    // Each half is placed by the edge that meets the other: the upper by its bottom, the lower by
    // its top. At y 640 and y 0 both therefore lie just outside the screen.
    EXPECT_EQ(upper->getAnchorPoint(), Point(0.5f, 0.0f));
    EXPECT_EQ(lower->getAnchorPoint(), Point(0.5f, 1.0f));
    EXPECT_EQ(upper->getPosition(), Point(480, 640));
    EXPECT_EQ(lower->getPosition(), Point(480, 0));
    EXPECT_FALSE(upper->isVisible());
    EXPECT_FALSE(lower->isVisible());
    EXPECT_EQ(audio().preloaded(), std::vector<std::string>{kDoorSound});
}

TEST_F(DoorLayerTest, ClosesInHalfASecondWithItsSoundAndCallsBackAtTwoSeconds) {
    int calls = 0;
    door_->closeDoor([&] { ++calls; });
    stepFrames(1);
    EXPECT_TRUE(door_->getUpperHalf()->isVisible());
    EXPECT_TRUE(door_->getLowerHalf()->isVisible());

    // Frame 29 of 30: the upper half is still on its way from 640 down to 216.32, so the sound
    // must not have come yet.
    stepFrames(28);
    EXPECT_EQ(doorSounds(), 0);
    EXPECT_LT(door_->getUpperHalf()->getPositionY(), 640);
    EXPECT_GT(door_->getUpperHalf()->getPositionY(), 640 * 0.338f);
    stepFrames(1);
    EXPECT_EQ(doorSounds(), 1);
    // The closed halves overlap: the upper one's bottom edge is at 216.32 and the lower one's top
    // edge at 295.68, which is 79.36 higher.
    EXPECT_FLOAT_EQ(door_->getUpperHalf()->getPositionY(), 640 * 0.338f);
    EXPECT_FLOAT_EQ(door_->getLowerHalf()->getPositionY(), 640 * 0.462f);

    stepFrames(89); // 1.98 s
    EXPECT_EQ(calls, 0);
    stepFrames(1); // 2.0 s
    EXPECT_EQ(calls, 1);
    stepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doorSounds(), 1);
    // A door closed for a change of screen stays closed.
    EXPECT_EQ(door_->getParent(), scene());
}

TEST_F(DoorLayerTest, ClosingWithAnObjectHandsItOverAndKeepsItAliveMeanwhile) {
    struct Target {
        void doorClosed(platform::String* level) { received.push_back(level->getString()); }
        std::vector<std::string> received;
    } target;
    platform::String* level = platform::String::create("level 4");
    level->retain();
    door_->closeDoorWithObject(&target, &Target::doorClosed, level);
    // The test's own retain is taken off the count. Once that is released too, the string has to
    // last the 120 frames without the test's help.
    unsigned heldByDoor = level->getReferenceCount() - 1;
    level->release();
    EXPECT_GE(heldByDoor, 1u);
    stepFrames(120);
    EXPECT_EQ(target.received, std::vector<std::string>{"level 4"});
}

TEST_F(DoorLayerTest, StartingClosedShowsItThenOpeningSlidesApartAndRemovesIt) {
    door_->setCurrState(true);
    EXPECT_FLOAT_EQ(door_->getUpperHalf()->getPositionY(), 640 * 0.338f);
    EXPECT_FLOAT_EQ(door_->getLowerHalf()->getPositionY(), 640 * 0.462f);
    EXPECT_FALSE(door_->getUpperHalf()->isVisible()); // true leaves visibility alone

    door_->setCurrState(false);
    EXPECT_TRUE(door_->getUpperHalf()->isVisible());
    EXPECT_TRUE(door_->getLowerHalf()->isVisible());

    door_->openDoor();
    stepFrames(29);
    EXPECT_EQ(door_->getParent(), scene());
    // Frame 30 ends the slide: the door leaves its parent, and the lower half is hidden and back
    // at its starting place.
    stepFrames(1);
    EXPECT_EQ(door_->getParent(), nullptr);
    EXPECT_FALSE(door_->getLowerHalf()->isVisible());
    EXPECT_EQ(door_->getLowerHalf()->getPosition(), Point(480, 0));
}

TEST_F(DoorLayerTest, NothingBeneathCanBeTouchedWhileTheDoorExists) {
    int presses = 0;
    auto* button = platform::MenuItemImage::create("data/imgs/test_button.png", "",
                                                   [&](platform::Ref*) { ++presses; });
    button->setPosition(Point(100, 100));
    // Registered after the door, at a higher priority than the door's -1024.
    scene()->addChild(platform::Menu::create({button}));

    tap(Point(100, 100));
    door_->setCurrState(false);
    tap(Point(100, 100));
    door_->openDoor();
    // Half of the 30-frame slide, so the third tap lands while the door is moving. The first
    // landed while its halves were still hidden.
    stepFrames(15);
    tap(Point(100, 100));
    EXPECT_EQ(presses, 0);

    stepFrames(15); // the door has gone
    tap(Point(100, 100));
    EXPECT_EQ(presses, 1);
}

} // namespace
