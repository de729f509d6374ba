#include <gtest/gtest.h>

#include <string>

#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "WorldMapFixture.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace worldmap_test {
namespace {

class WorldMapScreensTest : public WorldMapTest {
protected:
    // The record of a won battle, as the win popup hands it to the router.
    static platform::RefPtr<LevelDataDef> won(const char* level) {
        platform::RefPtr<LevelDataDef> record = LevelDataDef::create();
        record->setLevelID(platform::String::create(level));
        record->setLevelLv(platform::String::create("1"));
        record->setLevelStar(platform::String::create("2"));
        return record;
    }
    MainMapScene* mapShown() {
        stepFrames(1);
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        return dynamic_cast<MainMapScene*>(scene->getChildren()[0].get());
    }
    static LevelInfoLayer* popupOn(MainMapScene* map) {
        return dynamic_cast<LevelInfoLayer*>(map->getChildByTag(MainMapScene::kLevelInfoTag));
    }
};

// The way on from a win: the result is stored as continue stores it, and the map opens with
// the popup of the level the win opened; after the last level, or a win that opened nothing,
// the map is shown as continue shows it.
TEST_F(WorldMapScreensTest, NextLevelStoresTheWinAndOpensTheNextLevelsPopup) {
    KoSystem::sharedKoSystem()->sendEvent(kEventNextLevel, won("1").get());
    MainMapScene* map = mapShown();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->getLevelComplete(1, LevelLvEasy), 2);
    ASSERT_NE(popupOn(map), nullptr);
    EXPECT_EQ(popupOn(map)->getLevel()->getLevelID()->getString(), "2");

    KoSystem::sharedKoSystem()->sendEvent(kEventNextLevel, won("5").get()); // level 5 is closed
    map = mapShown();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(popupOn(map), nullptr);

    for (int level = 2; level <= 11; ++level) {
        win(level, LevelLvEasy, 1);
    }
    KoSystem::sharedKoSystem()->sendEvent(kEventNextLevel, won("12").get());
    map = mapShown();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->getLevelComplete(12, LevelLvEasy), 2);
    EXPECT_EQ(popupOn(map), nullptr) << "no level after the last";
}

} // namespace
} // namespace worldmap_test
