/*
 * The accessors look their object up afresh from the router's current battle and check nothing for
 * null, so all but game() need a battle to be set.
 */
#include "harness/RunningBattle.h"

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/router/KoSystem.h"

namespace testing_support {

GameBLL* RunningBattle::game() const {
    return KoSystem::sharedKoSystem()->getgameBLL();
}

GameLayer* RunningBattle::mapLayer() const {
    return game()->getgameLayer();
}

GameUILayer* RunningBattle::hud() const {
    return game()->getgameUILayer();
}

platform::TMXTiledMap* RunningBattle::map() const {
    return mapLayer()->getcurrMap();
}

} // namespace testing_support
