/*
 * Maps each event number to a change of scene and keeps the current battle's controller. Start and
 * level-finished are chained: they do their own part and then send the main menu or world map
 * event through sendEvent again. Only the main menu goes through runWithScene; battles and the map
 * replace the scene that is running.
 */
#include "Classes/app/KoSystem.h"

#include "Classes/app/MainMenuScene.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/defs/LevelButtonDef.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/MainMapScene.h"
#include "platform/core/Array.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Director;

KoSystem* KoSystem::sharedKoSystem() {
    static KoSystem* instance = [] {
        auto* system = new KoSystem();
        system->init();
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

bool KoSystem::init() {
    setgameBLL(nullptr);
    return true;
}

// The object's type is not checked: the casts below trust the event number, so a sender must pair
// kEventBattle and kEventLevelFinished with a LevelDataDef.
void KoSystem::sendEvent(int event, platform::Ref* object) {
    switch (event) {
    case kEventMainMenu:
        Director::getInstance()->runWithScene(MainMenuScene::scene());
        break;
    case kEventStart:
        // There is no opening logo: straight to the main menu.
        sendEvent(kEventMainMenu, nullptr);
        break;
    case kEventBattle:
        startBattle(static_cast<LevelDataDef*>(object));
        break;
    case kEventWorldMap:
        showWorldMap();
        break;
    case kEventReplay: {
        GameBLL* game = getgameBLL();
        if (!game) {
            break; // only sent from a running battle's popups, which always have one
        }
        // The old controller goes when the new one is stored: keep its record alive.
        platform::RefPtr<LevelDataDef> level = game->getlevel();
        startBattle(level.get());
        break;
    }
    case kEventLevelFinished:
        // The result is saved before the map is built, because showWorldMap reads the level states
        // from the same LevelBLL.
        LevelBLL::sharedLevelBLL()->saveLevelInfo(static_cast<LevelDataDef*>(object));
        sendEvent(kEventWorldMap, nullptr);
        break;
    default:
        break;
    }
}

// The controller is stored first, so that code reaching for getgameBLL while the scene is built or
// the level starts finds the new battle, not the last one. Storing it also drops this router's
// hold on the previous controller.
void KoSystem::startBattle(LevelDataDef* level) {
    GameBLL* game = GameBLL::create();
    setgameBLL(game);
    platform::Scene* scene = game->createGameScene();
    game->gameStart(level);
    Director::getInstance()->replaceScene(scene);
}

void KoSystem::showWorldMap() {
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    platform::Array* buttonDefs = progress->getLevelButtons();
    platform::Array* states = progress->getLevelDatas();
    platform::Array* buttons = platform::Array::create();
    // The two arrays are parallel: state i belongs to button i, so their order must match. Without
    // definitions the map gets no buttons; without states each button is given a null state.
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
