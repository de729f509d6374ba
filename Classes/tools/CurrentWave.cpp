/*
 * Turns the held battle's untyped enemy list into typed references. The list is looked up anew on
 * every call and walked through a snapshot, so nothing is cached here between one strike and the
 * next.
 */
#include "Classes/tools/CurrentWave.h"

#include "Classes/app/KoSystem.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Array.h"

std::vector<platform::RefPtr<EnemyEntity>> CurrentWave::enemies() {
    std::vector<platform::RefPtr<EnemyEntity>> found;
    GameBLL* game = KoSystem::sharedKoSystem()->getgameBLL();
    platform::Array* list = game ? game->getCurrEnemy() : nullptr;
    if (!list) {
        return found;
    }
    for (const platform::RefPtr<platform::Ref>& item : list->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            break;
        }
        found.emplace_back(enemy);
    }
    return found;
}
