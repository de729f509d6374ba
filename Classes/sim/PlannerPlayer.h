#pragma once

#include <optional>

#include "Classes/sim/AutoPlayer.h"

// A player that weighs every build and every upgrade against the level it is playing. It
// knows from the level's waves how much of their strength flies and how much armour the
// walkers wear, and values its defence as
//
//     (1 - f) ln(1 + ground damage) + f ln(1 + air damage)
//
// with f the flying share and each tower adding its damage per second (armour taken off each
// hit, at least 5 getting through; a shot that hits several enemies counted 1.8 times against
// walkers) times the road tiles it covers. The logarithms make it spread its money over the
// road and over both kinds of enemy instead of piling up one strength. Each time it is asked
// it takes the move that adds the most value per coin, waiting (saving up) while that move is
// too dear; before the first wave it presses the start button once the best move is out of
// reach. While it saves up during the waves, it turns every lightning tower to the strongest
// enemy (its heavy single hits are wasted on the weak), and it calls the next wave early for
// the bonus when the running wave is down to its last two enemies and none has got through
// yet.
class PlannerPlayer : public AutoPlayer {
public:
    std::optional<PlayerMove> nextMove(const BattleView& battle) override;

private:
    std::optional<int> startLives_; // the lives when it first waited during the waves
};
