/*
 * Answers questions about the battle from the HUD's present state and turns key commands into
 * presses of its buttons. It stores nothing but the HUD: the battle, the pause popup and the open
 * ring are looked up afresh on each call. toolUp, openRing and pressRingButton use the battle
 * without a null test, so playing must hold before they are called.
 */
#include "Classes/battle/BattleKeyCommands.h"

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"

namespace {

// Presses a button as a tap would: only one that shows and is enabled.
bool pressButton(platform::MenuItem* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    button->activate();
    return true;
}

} // namespace

bool BattleKeyCommands::playing() const {
    GameBLL* battle = hud_.getgamebll();
    // The guide's node on the HUD counts as not playing, as does a battle that is over or has no
    // layer yet.
    return battle && battle->getgameLayer() && !hud_.getChildByTag(GameBLL::kGuideTag) &&
           !battle->isBattleOver();
}

bool BattleKeyCommands::paused() const {
    return hud_.getChildByTag(GameUILayer::kPauseTag) != nullptr;
}

bool BattleKeyCommands::toolUp() const {
    return hud_.getgamebll()->getgameLayer()->isToolUp();
}

BattleKeyTarget::Ring BattleKeyCommands::openRing() const {
    platform::Node* ring = hud_.getgamebll()->getBuilderWindow();
    // With no ring open the pointer is null, both casts fail and the answer is None.
    if (dynamic_cast<PopBuilderLayer*>(ring)) {
        return Ring::Build;
    }
    return dynamic_cast<PopUpLayer*>(ring) ? Ring::Upgrade : Ring::None;
}

bool BattleKeyCommands::callWave() {
    platform::MenuItem* start = hud_.getStartButton();
    if (!start->isVisible() || !start->isEnabled()) {
        return false;
    }
    hud_.readyStartGame(start);
    return true;
}

void BattleKeyCommands::pause() {
    hud_.popPauseLayer(hud_.getPauseButton());
}

void BattleKeyCommands::resume() {
    // Without a pause popup on the HUD this does nothing.
    if (auto* popup = dynamic_cast<PopPauseLayer*>(hud_.getChildByTag(GameUILayer::kPauseTag))) {
        popup->continueGameCallback(popup);
    }
}

void BattleKeyCommands::toggleSpeed() {
    pressButton(hud_.getSpeedButton());
}

bool BattleKeyCommands::pressRingButton(int number) {
    platform::Node* ring = hud_.getgamebll()->getBuilderWindow();
    if (auto* build = dynamic_cast<PopBuilderLayer*>(ring)) {
        // The build ring takes the number as it comes; the upgrade ring below knows three numbers
        // and refuses the others.
        return pressButton(build->getTowerButton(number));
    }
    auto* upgrade = dynamic_cast<PopUpLayer*>(ring);
    if (!upgrade) {
        return false;
    }
    switch (number) {
    case BattleKeys::kUpgrade:
        return pressButton(upgrade->getUpgradeButton());
    case BattleKeys::kSell:
        return pressButton(upgrade->getSellButton());
    case BattleKeys::kTarget:
        return pressButton(upgrade->getTargetButton());
    default:
        return false;
    }
}
