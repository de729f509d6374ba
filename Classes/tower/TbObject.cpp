/*
 * Sets up the machine-gun tower and carries out its shot, taking the hit points off in the attack
 * call itself. startShot begins the reload and turns the body, the strafe picture goes to the
 * enemy's parent node, and the movement's end brings the body back to idle through animationEvent.
 */
#include "Classes/tower/TbObject.h"

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/tower/RakedAction.h"

namespace {

// The offset of 3 makes levels 1 to 3 use movements t4 to t6.
const TowerLook kLook{
    .kind = MyEntityTypeStrafe,
    .armatureFile = "data/imgs/ta4_6.ExportJson",
    .armatureName = "ta4_6",
    .movementOffset = 3,
    .idleMovement = "t%d_a%d",
    .shotMovement = "t%d_b%d",
    .facingStep = 45,
    .muzzleHeight = 60,
    .levelSounds = {"data/geffect/jigun1.mp3", "data/geffect/jigun2.mp3",
                    "data/geffect/jigun3.mp3"},
};

constexpr float kStrafeShown = 3.0f;
constexpr float kDepthBase = 100000;

} // namespace

TbObject* TbObject::create() {
    return platform::createWithInit<TbObject>();
}

TbObject::~TbObject() = default;

bool TbObject::init() {
    if (!MyEntity::init()) {
        return false;
    }
    initKind(kLook,
             [this](platform::Armature* armature, platform::MovementEventType type,
                    const std::string& movement) { animationEvent(armature, type, movement); });
    return true;
}

int TbObject::getMyType() const {
    return 1;
}

void TbObject::attack(EnemyEntity* enemy) {
    startShot(enemy);
    // The strafe marks the ground where the enemy stands and sorts with the units around it.
    if (platform::Node* map = enemy->getParent()) {
        const platform::Point& spot = enemy->getPosition();
        // Depth falls as y rises: y 300 gives 99700 and y 200 gives 99800, so the picture lower on
        // the map is drawn in front.
        map->runAction(
            RakedAction::create(spot, static_cast<int>(kDepthBase - spot.y), kStrafeShown));
    }
    enemy->subCurrHp(getAttPower(), getBattleNumber());
    playLevelSound();
}

void TbObject::upLevel() {
    raiseLevel();
}

void TbObject::animationEvent(platform::Armature* armature, platform::MovementEventType type,
                              const std::string& movement) {
    if (type == platform::MovementEventType::LOOP_COMPLETE) {
        returnToIdle(armature, foldedIdleFacing(movementEnding(movement)));
    }
}
