#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

#include "Classes/router/KoEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

class GameBLL;

// The scene router: no screen switches scenes by itself, every change goes through sendEvent.
// It also holds the controller of the battle most recently started, which the HUD, popups and
// tutorial reach through getgameBLL. That controller stays alive after the player leaves its
// battle, until the next battle replaces it.
//
// The router knows no screen: the start-up folder gives it a screen for each event
// (Classes/app/RouterScreens.h), so that the screens include the router and link against it,
// never the other way round. Its battle slot is typed at the caller for the same reason: the
// router never needs the battle controller's definition.
class KoSystem : public platform::Ref {
public:
    // What an event shows; `object` is the event's object (see sendEvent).
    using Screen = std::function<void(platform::Ref* object)>;

    static KoSystem* sharedKoSystem();

    GameBLL* getgameBLL() const { return gameBLL_; }
    // Retains the new controller before releasing the old one; the one already held stays.
    template <class Game> void setgameBLL(Game* game) {
        held_ = game;
        gameBLL_ = game;
    }
    void setgameBLL(std::nullptr_t) {
        held_ = nullptr;
        gameBLL_ = nullptr;
    }
    virtual bool init();
    // `object` is the LevelDataDef for kEventBattle, kEventLevelFinished and kEventNextLevel,
    // else null.
    // kEventStart shows the main menu; an event without a screen changes nothing.
    virtual void sendEvent(int event, platform::Ref* object = nullptr);
    // The screen of `event`, replacing any it had.
    void setScreen(int event, Screen screen);
    // Runs `once` right before the next screen is shown, then forgets it: for what the next
    // screen must be made with (a battle carried on in its own language gives the player's back).
    void beforeNextScreen(std::function<void()> once) { beforeNextScreen_ = std::move(once); }

private:
    KoSystem() = default;

    platform::RefPtr<platform::Ref> held_; // keeps gameBLL_ alive
    GameBLL* gameBLL_ = nullptr;
    std::map<int, Screen> screens_;
    std::function<void()> beforeNextScreen_;
};
