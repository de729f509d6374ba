#pragma once

#include "Classes/battlekeys/BattleKeys.h"

class GameUILayer;

// The battle's keys carried out on its HUD: each key presses the button a player would tap
// (the start button, the speed toggle, the pause button, a ring's button), so it goes through
// the same checks, sounds and battle commands as the tap.
class BattleKeyCommands : public BattleKeyTarget {
public:
    explicit BattleKeyCommands(GameUILayer& hud) : hud_(hud) {}

    bool playing() const override;
    bool paused() const override;
    bool toolUp() const override;
    Ring openRing() const override;
    bool callWave() override;
    void pause() override;
    void resume() override;
    void toggleSpeed() override;
    bool pressRingButton(int number) override;

private:
    GameUILayer& hud_;
};
