// The router as the game runs it: one screen per event, and its battle slot typed as the
// battle controller. Defined here, at the top, so that the router itself includes no screen.
#include "Classes/router/KoSystem.h"

#include "Classes/battle/GameBLL.h"
#include "Classes/defs/LevelButtonDef.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/core/Array.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Director;

namespace {

void startBattle(KoSystem& router, LevelDataDef* level) {
    GameBLL* game = GameBLL::create();
    router.setgameBLL(game);
    platform::Scene* scene = game->createGameScene();
    game->gameStart(level);
    Director::getInstance()->replaceScene(scene);
}

void showWorldMap() {
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    platform::Array* buttonDefs = progress->getLevelButtons();
    platform::Array* states = progress->getLevelDatas();
    platform::Array* buttons = platform::Array::create();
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
    Director::getInstance()->replaceScene(scene);
}

void addScreens(KoSystem& router) {
    router.setScreen(kEventMainMenu, [](platform::Ref*) {
        Director::getInstance()->runWithScene(MainMenuScene::scene());
    });
    router.setScreen(kEventBattle, [&router](platform::Ref* object) {
        startBattle(router, static_cast<LevelDataDef*>(object));
    });
    router.setScreen(kEventWorldMap, [](platform::Ref*) { showWorldMap(); });
    router.setScreen(kEventReplay, [&router](platform::Ref*) {
        GameBLL* game = router.getgameBLL();
        if (!game) {
            return; // only sent from a running battle's popups, which always have one
        }
        // The old controller goes when the new one is stored: keep its record alive.
        platform::RefPtr<LevelDataDef> level = game->getlevel();
        startBattle(router, level.get());
    });
    router.setScreen(kEventLevelFinished, [&router](platform::Ref* object) {
        LevelBLL::sharedLevelBLL()->saveLevelInfo(static_cast<LevelDataDef*>(object));
        router.sendEvent(kEventWorldMap, nullptr);
    });
}

} // namespace

KoSystem* KoSystem::sharedKoSystem() {
    static KoSystem* instance = [] {
        auto* system = new KoSystem();
        system->init();
        addScreens(*system);
        return system;
    }();
    return instance;
}

GameBLL* KoSystem::getgameBLL() const {
    return static_cast<GameBLL*>(gameBLL_.get());
}

void KoSystem::setgameBLL(GameBLL* game) {
    gameBLL_ = game;
}
