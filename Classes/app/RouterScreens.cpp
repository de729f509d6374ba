#include "Classes/app/RouterScreens.h"

#include "Classes/battle/BattleScreens.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "platform/scene/Director.h"

void addGameScreens(KoSystem& router) {
    router.setScreen(kEventMainMenu, [](platform::Ref*) {
        platform::Director::getInstance()->runWithScene(MainMenuScene::scene());
    });
    addWorldMapScreens(router);
    addBattleScreens(router);
}
