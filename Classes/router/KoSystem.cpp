#include "Classes/router/KoSystem.h"

#include <utility>

bool KoSystem::init() {
    gameBLL_ = nullptr;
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
    screen(object);
}
