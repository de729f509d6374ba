/*
 * Fires a lobbed bomb instead of hitting directly: attack starts the shot movement, takes the
 * muzzle point it returns and runs a CatapultsRangeBullet on the tower with the target and the
 * battle's enemies. attack itself takes no health off. The animation callback waits for a
 * completed movement, then returns the armature to idle.
 */
#include "Classes/tower/TcObject.h"

#include "Classes/app/KoSystem.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/tower/CatapultsRangeBullet.h"
#include "platform/core/Array.h"

namespace {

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

// The running wave as the battle controller holds it at the moment of the landing.
platform::Array* battleEnemies() {
    GameBLL* game = KoSystem::sharedKoSystem()->getgameBLL();
    // Without a battle or a wave the bullet still gets an array, an empty one, so null is not
    // passed on.
    platform::Array* enemies = game ? game->getenemys() : nullptr;
    return enemies ? enemies : platform::Array::create();
}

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
    runAction(CatapultsRangeBullet::create(enemy, battleEnemies(), muzzle, kBombLife));
}

void TcObject::upLevel() {
    raiseLevel();
}

void TcObject::animationEvent(platform::Armature* armature, platform::MovementEventType type,
                              const std::string& movement) {
    // Its shots do not loop: they end with a complete.
    if (type == platform::MovementEventType::COMPLETE) {
        // The 'b' is the letter before the facing index in shotMovement, as in t7_b2; the two have
        // to change together.
        returnToIdle(armature, directIdleFacing(movementEnding(movement), 'b'));
    }
}
