#pragma once

#include "Classes/sim/AutoPlayer.h"

// The plain greedy player a designer measures a level against. Each time it is asked:
//
// 1. What to build: of the tower kinds its money pays for, the one that pays best per coin
//    (damage per second at level 1, over the price; armour and flyers are not its concern),
//    on the free building place where the most road tiles lie within that kind's range
//    (the first such place on a tie; a place that reaches no road tile is never built on).
// 2. When to upgrade: when it is rich, that is when the money covers an upgrade and still
//    leaves the price of the next tower it means to build, or when no place is left to build
//    on. It then upgrades the tower that covers the most road tiles (the cheaper on a tie).
// 3. Otherwise it builds what step 1 found; before the first wave, once nothing more is
//    affordable, it presses the start button.
class GreedyPlayer : public AutoPlayer {
public:
    std::optional<PlayerMove> nextMove(const BattleView& battle) override;
};
