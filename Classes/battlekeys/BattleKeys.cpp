/*
 * Turns one key press into at most one command on the battle and answers whether it was carried
 * out. The checks run in a fixed order: is the battle being played, then P, then the pause and
 * tool locks, then the keys that work without a ring, and last those that press a button of the
 * open ring.
 */
#include "Classes/battlekeys/BattleKeys.h"

using platform::KeypadKey;

namespace {

// The build ring's button of a digit key, 0 for any other key.
int towerKindOf(KeypadKey key) {
    switch (key) {
    case KeypadKey::Digit1:
        return 1;
    case KeypadKey::Digit2:
        return 2;
    case KeypadKey::Digit3:
        return 3;
    case KeypadKey::Digit4:
        return 4;
    default:
        return 0;
    }
}

// 0 can mean "not a ring key" because the ring's buttons are numbered from 1.
int upgradeButtonOf(KeypadKey key) {
    switch (key) {
    case KeypadKey::U:
        return BattleKeys::kUpgrade;
    case KeypadKey::S:
        return BattleKeys::kSell;
    case KeypadKey::T:
        return BattleKeys::kTarget;
    default:
        return 0;
    }
}

} // namespace

bool BattleKeys::press(KeypadKey key, BattleKeyTarget& battle) {
    if (!battle.playing()) {
        return false;
    }
    // P comes before the shared lock below, which would otherwise refuse the very key that ends a
    // pause.
    if (key == KeypadKey::P) {
        if (battle.paused()) {
            battle.resume();
            return true;
        }
        if (battle.toolUp()) {
            return false;
        }
        battle.pause();
        return true;
    }
    if (battle.paused() || battle.toolUp()) {
        return false;
    }
    switch (key) {
    case KeypadKey::Space:
        return battle.callWave();
    case KeypadKey::F:
        battle.toggleSpeed();
        return true;
    default:
        break;
    }
    // Digit3 presses button 3 while the build ring is open; with the upgrade ring or none open it
    // answers false.
    if (int kind = towerKindOf(key)) {
        return battle.openRing() == BattleKeyTarget::Ring::Build && battle.pressRingButton(kind);
    }
    if (int button = upgradeButtonOf(key)) {
        return battle.openRing() == BattleKeyTarget::Ring::Upgrade &&
               battle.pressRingButton(button);
    }
    return false;
}

// The array is static, so the span stays valid after the return. Its lines are separate from the
// switches above: a key changed there must be changed here too.
std::span<const BattleKeys::Line> BattleKeys::legend() {
    static constexpr Line lines[] = {
        {"Space", ui_text::kKeysWave}, {"P", ui_text::kKeysPause},   {"F", ui_text::kKeysSpeed},
        {"1-4", ui_text::kKeysBuild},  {"U", ui_text::kKeysUpgrade}, {"S", ui_text::kKeysSell},
        {"T", ui_text::kKeysTarget},
    };
    return lines;
}
