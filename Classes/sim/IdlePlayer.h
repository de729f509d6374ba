#pragma once

#include "Classes/sim/AutoPlayer.h"

// Builds nothing: it starts the waves and watches. Where the tutorial of the first level has
// made it build (the hands follow the tutorial through), it sells that tower as soon as it
// may, so that no tower of any player's making defends the road.
class IdlePlayer : public AutoPlayer {
public:
    std::optional<PlayerMove> nextMove(const BattleView& battle) override;
};
