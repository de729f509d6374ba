#pragma once

#include <vector>

#include "platform/scene/Node.h"

class BattleStage;

// The units of one battle, stepped each frame: every enemy of the running wave and every tower
// moves on, the map draws lower units in front of higher ones, and each ready tower is handed
// the target its targeting choice picks. It also sets the units' speed.
class BattleUnits {
public:
    explicit BattleUnits(BattleStage& battle);

    // Nothing before the map is loaded.
    void step(float dt);
    // Every ready tower against the running wave.
    void aim();
    // On every enemy of the running wave, then on every tower.
    void setSpeed(float speed);

private:
    BattleStage& battle_;
    // The per-frame depth order, kept to reuse its storage.
    std::vector<platform::Node::ChildDepth> depths_;
};
