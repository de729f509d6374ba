/*
 * Times an arrow's flight and triggers the target's hit reaction from stop. No damage is dealt
 * here, and a target that is null or not an enemy is passed over.
 */
#include "Classes/tower/ArrowAction.h"

#include "Classes/enemy/EnemyEntity.h"

ArrowAction* ArrowAction::create(EntityBase* target, const platform::Point& start, float duration) {
    auto* action = new ArrowAction();
    action->initWithDuration(duration);
    action->enemy_ = target;
    action->start_ = start;
    return platform::autoreleased(action);
}

void ArrowAction::stop() {
    auto* enemy = dynamic_cast<EnemyEntity*>(enemy_.get());
    if (enemy && enemy->isLive()) {
        enemy->beating();
    }
    ActionInterval::stop();
}
