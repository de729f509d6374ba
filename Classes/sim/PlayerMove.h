#pragma once

#include "Classes/targeting/TargetChoice.h"

// One thing an automatic player decides to do. The hands (PlayerHands) carry it out the way a
// player would: by touching the screen. New kinds of move join this list together with their
// gestures.
struct PlayerMove {
    enum class Kind {
        Build,       // tower kind `towerKind` on building tile `tile`
        Upgrade,     // the tower on `tile`
        Sell,        // the tower on `tile`
        StartWaves,  // the start button
        ToggleSpeed, // the speed button
        CallWave,    // the start button again, calling the next wave early
        Target       // the tower on `tile` to shoot by `target`, through its ring's button
    };
    Kind kind = Kind::StartWaves;
    int tile = -1; // index into BattleView::tiles()
    int towerKind = 0;
    TargetChoice target = TargetChoice::First;

    static PlayerMove build(int tile, int towerKind) { return {Kind::Build, tile, towerKind}; }
    static PlayerMove upgrade(int tile) { return {Kind::Upgrade, tile, 0}; }
    static PlayerMove sell(int tile) { return {Kind::Sell, tile, 0}; }
    static PlayerMove startWaves() { return {Kind::StartWaves, -1, 0}; }
    static PlayerMove toggleSpeed() { return {Kind::ToggleSpeed, -1, 0}; }
    static PlayerMove callWave() { return {Kind::CallWave, -1, 0}; }
    static PlayerMove aim(int tile, TargetChoice target) { return {Kind::Target, tile, 0, target}; }
};
