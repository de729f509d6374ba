/*
 * Decides afresh at each call from the view alone, remembering nothing. It first works out which
 * tower it would want if money were no object and whether a place for it is left, then finds the
 * best upgrade it can pay for. Comparing the two settles whether to upgrade; failing that it
 * builds, starts the waves or waits.
 */
#include "Classes/sim/GreedyPlayer.h"

#include "Classes/sim/BattleView.h"

namespace {

float perCoin(const BattleView::Kind& kind) {
    // A kind without a price ranks at 0 instead of dividing by zero.
    return kind.price > 0 ? kind.damagePerSecond(1) / static_cast<float>(kind.price) : 0.0f;
}

// The kind that pays best per coin among those costing at most `money` (0: none).
int bestKind(const BattleView& battle, int money) {
    int best = 0;
    for (int kind = 1; kind <= BattleView::kKinds; ++kind) {
        const BattleView::Kind& facts = battle.kind(kind);
        // Only a strictly better kind replaces the best, so a tie keeps the lower number.
        if (facts.price <= money && (best == 0 || perCoin(facts) > perCoin(battle.kind(best)))) {
            best = kind;
        }
    }
    return best;
}

// The free place reaching the most road tiles within `range` (-1: none reaches any).
int bestPlace(const BattleView& battle, float range) {
    int best = -1;
    int bestCoverage = 0;
    for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
        if (battle.towerOn(tile) || !battle.isReachable(tile)) {
            continue;
        }
        int coverage = battle.coverage(tile, range);
        if (coverage > bestCoverage) {
            best = tile;
            bestCoverage = coverage;
        }
    }
    return best;
}

} // namespace

std::optional<PlayerMove> GreedyPlayer::nextMove(const BattleView& battle) {
    const int money = battle.money();
    // A sum beyond ordinary prices picks the kind worth saving for, even if it cannot be paid for
    // now.
    const int wanted = bestKind(battle, 1 << 30);
    const bool placeLeft = wanted != 0 && bestPlace(battle, battle.kind(wanted).range[0]) >= 0;

    int upgradeTile = -1;
    // Starting below 0 lets a tower that covers no road still be upgraded.
    int upgradeCoverage = -1;
    int upgradePrice = 0;
    for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
        std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        if (!tower || tower->busy || tower->topLevel || tower->upgradePrice > money ||
            !battle.isReachable(tile)) {
            continue;
        }
        int coverage = battle.coverage(tile, battle.kind(tower->kind).range[tower->level - 1]);
        if (coverage > upgradeCoverage ||
            (coverage == upgradeCoverage && tower->upgradePrice < upgradePrice)) {
            upgradeTile = tile;
            upgradeCoverage = coverage;
            upgradePrice = tower->upgradePrice;
        }
    }
    // With an upgrade at 80 and the wanted tower at 100, it takes 180 to upgrade while a place is
    // left. When wanted is 0, placeLeft is false and kind(0), which would throw, is not evaluated.
    const bool rich =
        upgradeTile >= 0 && (!placeLeft || money >= upgradePrice + battle.kind(wanted).price);
    if (rich) {
        return PlayerMove::upgrade(upgradeTile);
    }

    if (int kind = bestKind(battle, money)) {
        int place = bestPlace(battle, battle.kind(kind).range[0]);
        if (place >= 0) {
            return PlayerMove::build(place, kind);
        }
    }
    if (!battle.wavesStarted()) {
        return PlayerMove::startWaves();
    }
    return std::nullopt;
}
