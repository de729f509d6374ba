#pragma once

#include "Classes/app/KoEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

class GameBLL;

// The scene router: no screen switches scenes by itself, every change goes through sendEvent.
// It also holds the controller of the battle most recently started, which the HUD, popups,
// tools and tutorial reach through getgameBLL. That controller stays alive after the player
// leaves its battle, until the next battle replaces it.
class KoSystem : public platform::Ref {
public:
    static KoSystem* sharedKoSystem();

    virtual GameBLL* getgameBLL() const;
    virtual void setgameBLL(GameBLL* game);
    virtual bool init();
    // `object` is the LevelDataDef for kEventBattle and kEventLevelFinished, else null.
    // Any other event number changes nothing.
    virtual void sendEvent(int event, platform::Ref* object = nullptr);

private:
    KoSystem() = default;
    void startBattle(class LevelDataDef* level);
    void showWorldMap();

    platform::RefPtr<platform::Ref> gameBLL_; // a GameBLL
};
