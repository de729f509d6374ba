#pragma once

// One thing an automatic player decides to do. The hands (PlayerHands) carry it out the way a
// player would: by touching the screen. New kinds of move (calling a wave early, choosing a
// tower's targets) join this list together with their gestures.
struct PlayerMove {
    enum class Kind {
        Build,      // tower kind `towerKind` on building tile `tile`
        Upgrade,    // the tower on `tile`
        Sell,       // the tower on `tile`
        StartWaves, // the start button
        ToggleSpeed // the speed button
    };
    Kind kind = Kind::StartWaves;
    int tile = -1; // index into BattleView::tiles()
    int towerKind = 0;

    static PlayerMove build(int tile, int towerKind) { return {Kind::Build, tile, towerKind}; }
    static PlayerMove upgrade(int tile) { return {Kind::Upgrade, tile, 0}; }
    static PlayerMove sell(int tile) { return {Kind::Sell, tile, 0}; }
    static PlayerMove startWaves() { return {Kind::StartWaves, -1, 0}; }
    static PlayerMove toggleSpeed() { return {Kind::ToggleSpeed, -1, 0}; }
};
