#include "Classes/enemy/EnemyFactory.h"

#include <string>
#include <vector>

#include "Classes/defs/StringHelper.h"
#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

namespace {

// A field read as a decimal, truncated toward zero; out-of-range text saturates instead of
// overflowing the conversion.
int truncated(float value) {
    if (!(value == value)) {
        return 0;
    }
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
    std::string delimiter = "-";
    wave->forEach<platform::String>([&](platform::String* group) {
        std::string text = group->getString();
        std::vector<std::string> fields;
        StringHelper::split(text, delimiter, &fields);
        const int id = truncated(StringHelper::indexFloatValue(0, fields));
        const int count = truncated(StringHelper::indexFloatValue(1, fields));
        const float level = StringHelper::indexFloatValue(2, fields);
        platform::log("iEnemyHpValue:%f", level);
        for (int i = 0; i < count; ++i) {
            EnemyEntity* enemy = enemyEntityFromId(id);
            if (!enemy) {
                continue; // the enemy has reported why it could not be built
            }
            platform::log("enemy1 hp:[%f,%f]", enemy->getMaxHp(), enemy->getCurrHp());
            if (level > 0) {
                enemy->setLv(truncated(level));
            }
            platform::log("enemy2 hp:[%f,%f]", enemy->getMaxHp(), enemy->getCurrHp());
            enemies->addObject(enemy);
        }
    });
    return enemies;
}
