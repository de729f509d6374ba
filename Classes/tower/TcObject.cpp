/*
 * Sets up the catapult tower and launches its bombs. Unlike a direct hit, attack takes no hit
 * points itself: it starts the reload and the shooting movement, then hands the target, the wave
 * and the muzzle point to a bullet action run on the tower.
 */
#include "Classes/tower/TcObject.h"

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/tower/CatapultsRangeBullet.h"
#include "platform/core/Array.h"

namespace {

// The offset of 6 makes levels 1 to 3 use movements t7 to t9. The sound entries are null, and
// attack does not ask for a level sound.
const TowerLook kLook{
    .kind = MyEntityTypeCatapult,
    .armatureFile = "data/imgs/ta7_9.ExportJson",
    .armatureName = "ta7_9",
    .movementOffset = 6,
    .idleMovement = "t%d_a%d",
    .shotMovement = "t%d_b%d",
    .facingStep = 90,
    .muzzleHeight = 60,
    .levelSounds = {nullptr, nullptr, nullptr},
};

constexpr float kBombLife = 5.0f;

} // namespace

TcObject* TcObject::create() {
    return platform::createWithInit<TcObject>();
}

TcObject::~TcObject() = default;

bool TcObject::init() {
    if (!MyEntity::init()) {
        return false;
    }
    initKind(kLook,
             [this](platform::Armature* armature, platform::MovementEventType type,
                    const std::string& movement) { animationEvent(armature, type, movement); });
    return true;
}

int TcObject::getMyType() const {
    return 1;
}

void TcObject::attack(EnemyEntity* enemy) {
    platform::Point muzzle = startShot(enemy);
    // The running wave as the battle holds it at the moment of the shot.
    platform::Array* wave = getEnemyRoster() ? getEnemyRoster()->list() : nullptr;
    // Without a roster the bullet gets an empty array instead of null.
    runAction(CatapultsRangeBullet::create(enemy, wave ? wave : platform::Array::create(), muzzle,
                                           kBombLife));
}

void TcObject::upLevel() {
    raiseLevel();
}

void TcObject::animationEvent(platform::Armature* armature, platform::MovementEventType type,
                              const std::string& movement) {
    // Its shots do not loop: they end with a complete.
    if (type == platform::MovementEventType::COMPLETE) {
        returnToIdle(armature, directIdleFacing(movementEnding(movement), 'b'));
    }
}
