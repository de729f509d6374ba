#pragma once

#include "Classes/sim/AutoPlayer.h"

// A newcomer's way of playing: towers by the road's entrance, then upgrades, and nothing else.
// Each time it is asked:
//
// 1. While a building place within two tiles of the road's first half (in the square of five
//    by five tiles around one of its tiles) is free, it builds the cheapest tower kind (the
//    lower kind on a tie) as soon as the money pays for it, on the free place of those nearest
//    the road's entrance (the one nearer the road on a tie, then the first).
// 2. Once all of those places hold a tower, it upgrades the lowest-level tower nearest the
//    entrance (the nearer the road on a tie), waiting until the money pays for that one; it
//    builds nothing meanwhile. Only when every tower stands at the top level does it build
//    again as in step 1, on the places left, nearest the entrance first.
// 3. Before the first wave, once the money pays for neither, it presses the start button.
//
// It never sells, uses a tool, calls a wave early, changes a tower's targeting or presses the
// speed button: it plays at speed 1 (the runner's own choice of speed aside). Places the hands
// found out of reach count as taken.
class NovicePlayer : public AutoPlayer {
public:
    std::optional<PlayerMove> nextMove(const BattleView& battle) override;
};
