/*
 * Builds the enemies of one wave: each group text goes through WaveGroup::read, each enemy it asks
 * for is loaded from its definition file, and the finished ones are collected in one array. A
 * group that cannot be read or an enemy that cannot be built is left out, and the rest of the wave
 * still comes.
 */
#include "Classes/enemy/EnemyFactory.h"

#include <optional>
#include <string>

#include "Classes/defs/WaveGroup.h"
#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

namespace {

// A wave level read as a decimal, truncated toward zero; out-of-range text saturates instead of
// overflowing the conversion.
int truncated(float value) {
    if (!(value == value)) {
        return 0;
    }
    // The largest float below 2147483648; the next one up no longer fits an int.
    if (value >= 2147483520.0f) {
        return 2147483520;
    }
    if (value <= -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(value);
}

} // namespace

EnemyEntity* EnemyFactory::enemyEntityFromId(int id) {
    return EnemyEntity::createByData(
        platform::String::createWithFormat("data/modelData/EnemyData%d.plist", id)->getCString());
}

platform::Array* EnemyFactory::createEnemyForConfig(platform::Array* wave) {
    PLATFORM_ASSERT(wave != nullptr, "dict not NULL");
    platform::Array* enemies = platform::Array::create();
    if (!wave) {
        return enemies;
    }
    wave->forEach<platform::String>([&](platform::String* text) {
        std::string fault;
        std::optional<WaveGroup> group = WaveGroup::read(text->getString(), fault);
        if (!group) {
            platform::log("EnemyFactory: the wave group's %s; it makes no enemies", fault.c_str());
            // Leaves only this call of the lambda, so the next group is still read.
            return;
        }
        platform::log("iEnemyHpValue:%f", group->level);
        for (int i = 0; i < group->count; ++i) {
            EnemyEntity* enemy = enemyEntityFromId(group->enemyId);
            if (!enemy) {
                continue; // the enemy has reported why it could not be built
            }
            platform::log("enemy1 hp:[%f,%f]", enemy->getMaxHp(), enemy->getCurrHp());
            if (group->level > 0) {
                // For "3-5-2" each of the five enemies gets 1.1 times the hit points of its
                // definition.
                enemy->setLv(truncated(group->level));
            }
            platform::log("enemy2 hp:[%f,%f]", enemy->getMaxHp(), enemy->getCurrHp());
            enemies->addObject(enemy);
        }
    });
    return enemies;
}
