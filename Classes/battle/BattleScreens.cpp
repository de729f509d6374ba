#include "Classes/battle/BattleScreens.h"

#include "Classes/battle/GameBLL.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace {

void startBattle(KoSystem& router, LevelDataDef* level) {
    GameBLL* game = GameBLL::create();
    router.setgameBLL(game);
    platform::Scene* scene = game->createGameScene();
    game->gameStart(level);
    platform::Director::getInstance()->replaceScene(scene);
}

} // namespace

void addBattleScreens(KoSystem& router) {
    router.setScreen(kEventBattle, [&router](platform::Ref* object) {
        startBattle(router, static_cast<LevelDataDef*>(object));
    });
    router.setScreen(kEventReplay, [&router](platform::Ref*) {
        GameBLL* game = router.getgameBLL();
        if (!game) {
            return; // only sent from a running battle's popups, which always have one
        }
        // The old controller goes when the new one is stored: keep its record alive.
        platform::RefPtr<LevelDataDef> level = game->getlevel();
        startBattle(router, level.get());
    });
}
