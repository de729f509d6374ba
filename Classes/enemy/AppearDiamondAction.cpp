/*
 * Shows a picture with a "+count" label on the node the action runs on, and animates both from the
 * action's progress. The create functions only store the values; startWithTarget builds the sprite
 * and its label and adds them to the target, and update then sets fade, size and height from t.
 * The sprite is held in goldSprite_, which is null before the start and when the picture fails to
 * load, so update and the destructor test it first.
 */
#include "Classes/enemy/AppearDiamondAction.h"

#include <cstdint>

#include "Classes/map/KoLayout.h"
#include "platform/core/String.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"

using platform::Point;

AppearDiamondAction* AppearDiamondAction::create(int count, Point position, float duration) {
    return createWithPicture(count, position, duration, kGoldPicture);
}

AppearDiamondAction* AppearDiamondAction::createWithPicture(int count, Point position,
                                                            float duration,
                                                            const std::string& picture) {
    auto* action = new AppearDiamondAction();
    action->initWithCount(count, position, duration, picture);
    return platform::autoreleased(action);
}

bool AppearDiamondAction::initWithCount(int count, Point position, float duration,
                                        const std::string& picture) {
    count_ = count;
    position_ = position;
    picture_ = picture;
    return initWithDuration(duration);
}

AppearDiamondAction::~AppearDiamondAction() {
    if (goldSprite_) {
        goldSprite_->removeFromParentAndCleanup(true);
    }
}

void AppearDiamondAction::startWithTarget(platform::Node* target) {
    if (goldSprite_) {
        goldSprite_->removeFromParentAndCleanup(true); // started again: one picture at a time
    }
    goldSprite_ = platform::Sprite::create(picture_);
    if (!goldSprite_) {
        // The base is still started, so the action runs its time without a picture and update does
        // nothing.
        ActionInterval::startWithTarget(target); // the picture's loader has said why
        return;
    }
    goldSprite_->setPosition(position_);
    platform::LabelBMFont* label = platform::LabelBMFont::create(
        platform::String::createWithFormat("+%d", count_)->getString(), "data/font/jintiaofont.fnt",
        platform::TextAlignment::Left);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(KoPointRateMake(goldSprite_.get(), 1, 0.5f));
    goldSprite_->addChild(label, kCountLabelZOrder, kCountLabelTag);
    if (target) {
        target->addChild(goldSprite_.get(), kGoldZOrder);
    }
    ActionInterval::startWithTarget(target);
}

void AppearDiamondAction::update(float t) {
    if (!goldSprite_) {
        return;
    }
    // Falls from 255 at t = 0 to 0 at t = 1; halfway, 127.5 is cut to 127.
    const auto opacity = static_cast<std::uint8_t>(255 - 255 * t);
    goldSprite_->setOpacity(opacity);
    if (platform::Node* label = goldSprite_->getChildByTag(kCountLabelTag)) {
        label->setOpacity(opacity);
    }
    // The pop: 0.8 size up to t = 0.1, 1.2 below 0.2, normal below 0.3. After that each update
    // adds 3t to the height, 1.5 at t = 0.5, and from 0.99 on the picture stays put.
    if (t <= 0.1f) {
        goldSprite_->setScale(0.8f);
    } else if (t < 0.2f) {
        goldSprite_->setScale(1.2f);
    } else if (t < 0.3f) {
        goldSprite_->setScale(1.0f);
    } else if (t < 0.99f) {
        // The rise is per update, so it is larger at a higher frame rate.
        goldSprite_->setPositionY(
            static_cast<float>(goldSprite_->getPositionY() + 3.0 * static_cast<double>(t)));
    }
}
