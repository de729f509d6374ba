/*
 * Turns router events into world-map scenes, each built afresh from the stored progress. Both
 * level-end handlers save the result first, because the new map's buttons take their states from
 * that progress. One then returns through the router's world-map event; the other builds the map
 * directly, since it needs the map object to open a popup on it.
 */
#include "Classes/worldmap/WorldMapScreens.h"

#include "Classes/defs/LevelButtonDef.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/core/Array.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace {

MainMapScene* showWorldMap() {
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    platform::Array* buttonDefs = progress->getLevelButtons();
    platform::Array* states = progress->getLevelDatas();
    platform::Array* buttons = platform::Array::create();
    // Definitions and states pair up by index. Without definitions the map gets an empty array;
    // without states each button is given null.
    for (std::size_t i = 0; buttonDefs && i < buttonDefs->count(); ++i) {
        LevelButton* button = LevelButton::create();
        button->setLevelButtonDef(buttonDefs->objectAs<LevelButtonDef>(i));
        buttons->addObject(button);
        button->setBtnState(states ? states->objectAs<LevelState>(i) : nullptr);
    }
    platform::Scene* scene = platform::Scene::create();
    MainMapScene* map = MainMapScene::create();
    map->loadButtonArray(buttons);
    scene->addChild(map);
    platform::Director::getInstance()->replaceScene(scene);
    return map;
}

// Gives 0 for a missing level or number, so the next level works out as 1 and fails the test for
// next > 1.
int levelID(const LevelDataDef* level) {
    return level && level->getLevelID() ? level->getLevelID()->intValue() : 0;
}

} // namespace

void addWorldMapScreens(KoSystem& router) {
    router.setScreen(kEventWorldMap, [](platform::Ref*) { showWorldMap(); });
    router.setScreen(kEventLevelFinished, [&router](platform::Ref* object) {
        LevelBLL::sharedLevelBLL()->saveLevelInfo(static_cast<LevelDataDef*>(object));
        router.sendEvent(kEventWorldMap, nullptr);
    });
    router.setScreen(kEventNextLevel, [](platform::Ref* object) {
        auto* level = static_cast<LevelDataDef*>(object);
        LevelBLL::sharedLevelBLL()->saveLevelInfo(level);
        // After level 3 this is 4, whose popup opens only if currCompleteLevel, read after the
        // save, is at least 4.
        const int next = levelID(level) + 1;
        MainMapScene* map = showWorldMap();
        // Only a level the stored result has opened: a record with no number, or the last
        // level, leaves the map as continue leaves it.
        if (next > 1 && next <= LevelBLL::kLevelCount &&
            next <= LevelBLL::sharedLevelBLL()->currCompleteLevel()) {
            map->openLevelInfo(next);
        }
    });
}
