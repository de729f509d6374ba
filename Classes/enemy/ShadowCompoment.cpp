/*
 * Drives a shadow sprite by polling its parent enemy once per frame. Creation hides the sprite and
 * schedules update, which then takes visibility, width and position from the enemy, so no other
 * code has to push changes to it. Both reset and update look the enemy up through their parent.
 */
#include "Classes/enemy/ShadowCompoment.h"

#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Log.h"
#include "platform/scene/NodeCreation.h"

ShadowCompoment* ShadowCompoment::create(const char* picture) {
    ShadowCompoment* shadow = platform::autoreleasedIfInitialised(
        new ShadowCompoment(),
        [picture](ShadowCompoment& made) { return made.initWithFile(picture); });
    if (shadow) {
        shadow->pictureWidth_ = shadow->getContentSize().width;
        shadow->setVisible(false);
        shadow->scheduleUpdate();
    }
    return shadow;
}

ShadowCompoment::~ShadowCompoment() {
    unscheduleUpdate();
}

bool ShadowCompoment::getshadowChange() const {
    return shadowChange_;
}

void ShadowCompoment::setshadowChange(bool follow) {
    shadowChange_ = follow;
}

EnemyEntity* ShadowCompoment::parentEnemy() const {
    auto* enemy = dynamic_cast<EnemyEntity*>(getParent());
    PLATFORM_ASSERT(enemy != nullptr, "EnemyEntity not NULL");
    return enemy;
}

void ShadowCompoment::reset() {
    parentEnemy();
    setVisible(true);
    setScaleX(1);
}

void ShadowCompoment::update(float /*dt*/) {
    EnemyEntity* enemy = parentEnemy();
    if (!enemy) {
        return;
    }
    setVisible(enemy->getisBeginMove());
    // A hidden creature overrides the walking state, and returning here leaves the last scale and
    // position as they were.
    if (!enemy->getIsVisiable()) {
        setVisible(false);
        return;
    }
    // The width test avoids a division by zero; a creature 60 wide over a picture 40 wide gives
    // scale 1.5.
    if (shadowChange_ && pictureWidth_ > 0) {
        setScaleX(enemy->getEnemyContentSize().width / pictureWidth_);
    }
    const platform::Point& feet = enemy->getPosition();
    setPosition(platform::Point(feet.x, feet.y - 2));
}
