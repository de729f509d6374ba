/*
 * Holds the running wave's array and copies its enemies into a separate list of references for
 * each strike.
 */
#include "Classes/enemy/EnemyRoster.h"

#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Array.h"

EnemyRoster::EnemyRoster() : list_(platform::Array::create()) {}

void EnemyRoster::setList(platform::Array* list) {
    list_ = list;
}

std::vector<platform::RefPtr<EnemyEntity>> EnemyRoster::enemies() const {
    std::vector<platform::RefPtr<EnemyEntity>> found;
    // `setList` accepts null, which reads here as a wave without enemies.
    if (!list_) {
        return found;
    }
    for (const platform::RefPtr<platform::Ref>& item : list_->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            break;
        }
        found.emplace_back(enemy);
    }
    return found;
}
