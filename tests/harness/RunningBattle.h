#pragma once

class GameBLL;
class GameLayer;
class GameUILayer;
namespace platform {
class TMXTiledMap;
}

namespace testing_support {

// The battle the router holds, as battle-level tests look at it. Mixed into their fixtures.
class RunningBattle {
protected:
    GameBLL* game() const;
    GameLayer* mapLayer() const;
    GameUILayer* hud() const;
    platform::TMXTiledMap* map() const;
};

} // namespace testing_support
