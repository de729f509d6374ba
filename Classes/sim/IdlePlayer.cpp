/*
 * Sells the first reachable tower that is not busy, one per call; with none to sell it starts the
 * waves, and after that it waits.
 */
#include "Classes/sim/IdlePlayer.h"

#include "Classes/sim/BattleView.h"

std::optional<PlayerMove> IdlePlayer::nextMove(const BattleView& battle) {
    for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
        std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        if (tower && !tower->busy && battle.isReachable(tile)) {
            return PlayerMove::sell(tile);
        }
    }
    if (!battle.wavesStarted()) {
        return PlayerMove::startWaves();
    }
    return std::nullopt;
}
