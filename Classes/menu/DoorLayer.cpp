/*
 * Slides two pictures between open and closed positions with queued actions. Both closing calls
 * wrap their callback in an action and pass it to slideClosed, where the upper half's sequence
 * carries the sound, the wait and that action. Opening ends with the lower half's sequence
 * removing the layer; a door that is to start closed needs setCurrState(false) first, since init
 * leaves the halves hidden at their open places.
 */
#include "Classes/menu/DoorLayer.h"

#include "Classes/map/KoLayout.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/action/DelayTime.h"
#include "platform/action/InstantActions.h"
#include "platform/action/MoveActions.h"
#include "platform/action/Sequence.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {
constexpr const char* kUpperPicture = "data/imgs/door1.png";
constexpr const char* kLowerPicture = "data/imgs/door2.png";
constexpr const char* kDoorSound = "data/geffect/doorclose.mp3";
} // namespace

DoorLayer* DoorLayer::create() {
    return platform::createWithInit<DoorLayer>();
}

bool DoorLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    upperHalf_ = platform::Sprite::create(kUpperPicture);
    // Anchored at its bottom edge, so y says where that edge sits. On a visible height of 640
    // points, closed puts it at about 216 and the lower half's top edge at about 296, an overlap
    // of some 79 points.
    upperHalf_->setAnchorPoint(Point(0.5f, 0.0f));
    upperHalf_->setPosition(KoPointMake(0.5f, kUpperOpenY));
    upperHalf_->setVisible(false);
    addChild(upperHalf_);

    lowerHalf_ = platform::Sprite::create(kLowerPicture);
    lowerHalf_->setAnchorPoint(Point(0.5f, 1.0f));
    lowerHalf_->setPosition(KoPointMake(0.5f, kLowerOpenY));
    lowerHalf_->setVisible(false);
    addChild(lowerHalf_);
    return true;
}

void DoorLayer::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void DoorLayer::onEnter() {
    KoPopLayer::onEnter();
    SoundBLL::sharedSound()->preloadEffect(kDoorSound);
}

void DoorLayer::setCurrState(bool keepVisibility) {
    upperHalf_->setPosition(KoPointMake(0.5f, kUpperClosedY));
    lowerHalf_->setPosition(KoPointMake(0.5f, kLowerClosedY));
    // openDoor never shows the halves, so after a call with true, halves still hidden from init
    // would slide apart unseen.
    if (!keepVisibility) {
        upperHalf_->setVisible(true);
        lowerHalf_->setVisible(true);
    }
}

void DoorLayer::openDoor() {
    // Removal hangs on this half alone. Both slides last equally long; a longer one on the upper
    // half would be cut off when the layer goes.
    lowerHalf_->runAction(platform::Sequence::create(
        platform::MoveTo::create(kSlideSeconds, KoPointMake(0.5f, kLowerOpenY)),
        platform::Hide::create(), platform::CallFunc::create([this] { removeFromParent(); })));
    upperHalf_->runAction(platform::Sequence::create(
        platform::MoveTo::create(kSlideSeconds, KoPointMake(0.5f, kUpperOpenY)),
        platform::Hide::create()));
}

void DoorLayer::closeDoor(std::function<void()> callback) {
    slideClosed(platform::CallFunc::create(std::move(callback)));
}

void DoorLayer::closeDoorWithObject(std::function<void(platform::Ref*)> callback,
                                    platform::Ref* object) {
    slideClosed(platform::CallFuncO::create(std::move(callback), object));
}

void DoorLayer::slideClosed(platform::FiniteTimeAction* then) {
    // Show comes first because init and openDoor both leave the halves hidden.
    lowerHalf_->runAction(platform::Sequence::create(
        platform::Show::create(),
        platform::MoveTo::create(kSlideSeconds, KoPointMake(0.5f, kLowerClosedY))));
    // Only this half carries what follows the slide, so the sound and `then` run once per closing,
    // not twice.
    upperHalf_->runAction(platform::Sequence::create(
        platform::Show::create(),
        platform::MoveTo::create(kSlideSeconds, KoPointMake(0.5f, kUpperClosedY)),
        platform::CallFunc::create([this] { effectCloseDoor(); }),
        platform::DelayTime::create(kClosedWaitSeconds), then));
}

void DoorLayer::effectCloseDoor() {
    SoundBLL::sharedSound()->playEffect(kDoorSound);
}
