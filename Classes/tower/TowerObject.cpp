/*
 * Fires an arrow as a timed sequence run on the tower: startShot gives the muzzle point, the arrow
 * leaves after a pause and flies, and arrowAttack then takes the damage off the enemy. The hit
 * rests on that timing, not on a collision test. When a movement's loop completes, animationEvent
 * brings the tower back to idle, with the facing taken from the movement's name.
 */
#include "Classes/tower/TowerObject.h"

#include <algorithm>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/KoGeometry.h"
#include "Classes/tower/ArrowAction.h"
#include "platform/action/Actions.h"

namespace {

// At level 2 and facing index 3 the shot movement is "t2_b3".
const TowerLook kLook{
    .kind = MyEntityTypeArrow,
    .armatureFile = "data/imgs/ta1_3.ExportJson",
    .armatureName = "ta1_3",
    .movementOffset = 0,
    .idleMovement = "t%d_a%d",
    .shotMovement = "t%d_b%d",
    .facingStep = 45,
    .muzzleHeight = 60,
    .levelSounds = {"data/geffect/gun1.mp3", "data/geffect/gun2.mp3", "data/geffect/gun3.mp3"},
};

constexpr float kDrawTime = 0.5f;
constexpr float kArrowSpeed = 750;
constexpr float kShortestFlight = 0.2f;

} // namespace

TowerObject* TowerObject::create() {
    return platform::createWithInit<TowerObject>();
}

TowerObject::~TowerObject() = default;

bool TowerObject::init() {
    if (!MyEntity::init()) {
        return false;
    }
    initKind(kLook,
             [this](platform::Armature* armature, platform::MovementEventType type,
                    const std::string& movement) { animationEvent(armature, type, movement); });
    return true;
}

int TowerObject::getMyType() const {
    return 1;
}

void TowerObject::attack(EnemyEntity* enemy) {
    platform::Point muzzle = startShot(enemy);
    playLevelSound();
    // The flight time is fixed here, before the draw pause, from where the enemy stands now. At
    // 300 points it is 0.4 seconds, so the hit comes 0.9 seconds after this call; below 150 points
    // the 0.2 second floor applies.
    float flight = std::max(KoMoveDurationWithSpeed(enemy->enemyCenter(), muzzle, kArrowSpeed),
                            kShortestFlight);
    runAction(platform::Sequence::create(
        platform::DelayTime::create(kDrawTime), ArrowAction::create(enemy, muzzle, flight),
        platform::CallFuncO::create([this](platform::Ref* target) { arrowAttack(target); },
                                    enemy)));
}

void TowerObject::arrowAttack(platform::Ref* enemy) {
    auto* target = dynamic_cast<EnemyEntity*>(enemy);
    if (target && target->isLive()) {
        target->subCurrHp(getAttPower(), getBattleNumber());
    }
}

void TowerObject::upLevel() {
    raiseLevel();
}

void TowerObject::animationEvent(platform::Armature* armature, platform::MovementEventType type,
                                 const std::string& movement) {
    if (type == platform::MovementEventType::LOOP_COMPLETE) {
        returnToIdle(armature, foldedIdleFacing(movementEnding(movement)));
    }
}
