/*
 * Sets up the lightning tower and carries out its shot: a beam from the muzzle to the enemy, with
 * the damage taken in the same call rather than when the beam ends. The reload and turning come
 * from startShot, and animationEvent returns the body to idle.
 */
#include "Classes/tower/TdObject.h"

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/tower/LightAction.h"

namespace {

// There is no third lightning sound: the top level sounds like the first.
const TowerLook kLook{
    .kind = MyEntityTypeLightning,
    .armatureFile = "data/imgs/td_1_3.ExportJson",
    .armatureName = "td_1_3",
    .movementOffset = 0,
    .idleMovement = "td%d_a%d",
    .shotMovement = "td%d_d%d",
    .facingStep = 90,
    .muzzleHeight = 100,
    .levelSounds = {"data/geffect/leiji1.mp3", "data/geffect/leiji2.mp3",
                    "data/geffect/leiji1.mp3"},
};

constexpr int kBeamZOrder = 100;
constexpr float kBeamLife = 0.6f;

} // namespace

TdObject* TdObject::create() {
    return platform::createWithInit<TdObject>();
}

TdObject::~TdObject() = default;

bool TdObject::init() {
    if (!MyEntity::init()) {
        return false;
    }
    initKind(kLook,
             [this](platform::Armature* armature, platform::MovementEventType type,
                    const std::string& movement) { animationEvent(armature, type, movement); });
    return true;
}

int TdObject::getMyType() const {
    return 1;
}

void TdObject::attack(EnemyEntity* enemy) {
    platform::Point muzzle = startShot(enemy);
    // The beam runs as an action of the tower and lasts 0.6 seconds; it is given no power or tower
    // number, since the next line deals the hit.
    runAction(LightAction::create(enemy, muzzle, kBeamZOrder, kBeamLife));
    enemy->subCurrHp(getAttPower(), getBattleNumber());
    playLevelSound();
}

void TdObject::upLevel() {
    raiseLevel();
}

void TdObject::animationEvent(platform::Armature* armature, platform::MovementEventType type,
                              const std::string& movement) {
    if (type == platform::MovementEventType::LOOP_COMPLETE) {
        // This kind's shots are named with 'd', so "td1_d3" returns to idle facing 3, while an
        // idle "td1_a3" gives 0 and is left alone.
        returnToIdle(armature, directIdleFacing(movementEnding(movement), 'd'));
    }
}
