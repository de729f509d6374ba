/*
 * Brings the tower data files level with the wallet: PlayerBLL says which skills are owned,
 * MyEntity says which ones a tower kind already has, and the difference is applied.
 */
#include "Classes/shop/OwnedSkills.h"

#include <string>

#include "Classes/defs/SkillDef.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/tower/MyEntity.h"
#include "platform/core/Log.h"

platform::Array* OwnedSkills::loadDefinitions() {
    platform::Array* skills = platform::Array::create();
    for (int i = 1; i <= SkillScene::kSkillCount; ++i) {
        // Files are numbered from 1 but the array from 0, so "Skill1.plist" lands at index 0.
        std::string path = "data/modelData/Skill" + std::to_string(i) + ".plist";
        skills->addObject(SkillDefBLL::create()->createWithFile(path.c_str()));
    }
    return skills;
}

void OwnedSkills::applyToTowerData(platform::Array* skills) {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    for (std::size_t i = 0; skills && i < skills->count(); ++i) {
        auto* skill = skills->objectAs<SkillDef>(i);
        if (!skill || !skill->getType() || !skill->getSkillID() ||
            wallet->queryPlayerSkill(skill) < 1) {
            continue;
        }
        auto kind = static_cast<MyEntityType>(skill->getType()->intValue());
        std::optional<std::set<int>> applied = MyEntity::appliedSkills(kind);
        // No set and an empty set differ: without a set the kind is left alone, while an empty one
        // means that no skill is listed yet, so this one is applied.
        if (!applied || applied->count(skill->getSkillID()->intValue())) {
            continue;
        }
        platform::log("OwnedSkills: skill %d was bought but not applied to tower kind %d; "
                      "applying it now",
                      skill->getSkillID()->intValue(), static_cast<int>(kind));
        MyEntity::updateTowerDataFile(kind, skill);
    }
}
