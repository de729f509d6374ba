#include "Classes/router/KoSystem.h"

#include <utility>

KoSystem* KoSystem::sharedKoSystem() {
    static KoSystem* instance = [] {
        auto* system = new KoSystem();
        system->init();
        return system;
    }();
    return instance;
}

bool KoSystem::init() {
    setgameBLL(nullptr);
    return true;
}

void KoSystem::setScreen(int event, Screen screen) {
    screens_[event] = std::move(screen);
}

void KoSystem::sendEvent(int event, platform::Ref* object) {
    if (event == kEventStart) {
        // There is no opening logo: straight to the main menu.
        sendEvent(kEventMainMenu, nullptr);
        return;
    }
    auto found = screens_.find(event);
    if (found == screens_.end() || !found->second) {
        return;
    }
    // A screen may set screens while it runs: it runs from a copy.
    const Screen screen = found->second;
    if (beforeNextScreen_) {
        const std::function<void()> once = std::move(beforeNextScreen_);
        beforeNextScreen_ = nullptr;
        once();
    }
    screen(object);
}
