#include "Classes/targeting/TargetScan.h"

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/KoGeometry.h"
#include "Classes/targeting/Shooter.h"
#include "platform/core/Log.h"

namespace {

// The tower's own test first: it rejects most enemies of a crowd by range alone.
bool acceptable(Shooter* tower, EnemyEntity* enemy) {
    return tower->isAttack(enemy) && enemy->getIsCollision() && enemy->getisBeginMove();
}

// How much `enemy` is worth to a choice that weighs enemies: more is better. A tie keeps the
// earlier enemy.
float worth(TargetChoice choice, Shooter* tower, EnemyEntity* enemy) {
    switch (choice) {
    case TargetChoice::Strongest:
        return enemy->getCurrHp();
    case TargetChoice::Closest:
        return -KoDistance(enemy->getPosition(), tower->getPosition());
    case TargetChoice::First:
    case TargetChoice::Last:
        break;
    }
    return 0;
}

} // namespace

EnemyEntity* TargetScan::choose(Shooter* tower, const Wave& wave) {
    const TargetChoice choice = tower->getTargetChoice();
    EnemyEntity* chosen = nullptr;
    float chosenWorth = 0;
    for (const platform::RefPtr<platform::Ref>& item : wave) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            PLATFORM_ASSERT(enemy, "enemys not NULL");
            break;
        }
        if (!acceptable(tower, enemy)) {
            continue;
        }
        if (choice == TargetChoice::First) {
            return enemy;
        }
        if (choice == TargetChoice::Last) {
            chosen = enemy;
            continue;
        }
        const float value = worth(choice, tower, enemy);
        if (!chosen || value > chosenWorth) {
            chosen = enemy;
            chosenWorth = value;
        }
    }
    return chosen;
}
