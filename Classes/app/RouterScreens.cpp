/*
 * Tells the router what to build when a screen's event arrives: the main menu here, the others
 * through the world map's and the battle's own functions.
 */
#include "Classes/app/RouterScreens.h"

#include "Classes/app/ContinueAtStart.h"

#include "Classes/battle/BattleScreens.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

void addGameScreens(KoSystem& router) {
    router.setScreen(kEventMainMenu, [](platform::Ref*) {
        // Scene and menu are made anew each time the event is sent.
        platform::Scene* scene = platform::Scene::create();
        MainMenuScene* menu = MainMenuScene::create();
        scene->addChild(menu);
        // The first menu of a run offers the battle a journal holds.
        ContinueAtStart::offerOn(*menu);
        platform::Director::getInstance()->runWithScene(scene);
    });
    addWorldMapScreens(router);
    addBattleScreens(router);
}
