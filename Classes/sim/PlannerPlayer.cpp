/*
 * Scores the whole defence as one number and picks the purchase that raises it most per coin. Each
 * call adds up the strength of the standing towers, then tries every upgrade and every new tower
 * on reachable tiles against that total. The best purchase is made only if there is money for it;
 * otherwise the call goes on to starting the waves, aiming lightning towers or calling a wave
 * early. Only the lives noted for the early calls are kept between calls.
 */
#include "Classes/sim/PlannerPlayer.h"

#include <cmath>
#include <vector>

#include "Classes/sim/BattleView.h"

namespace {

constexpr float kSplashWorth = 1.8f;
constexpr int kLightning = 4;
// The running wave is all but beaten: the next one may come early.
constexpr int kFewLeft = 2;

struct Strength {
    double ground = 0;
    double air = 0;
};

// Strength is damage per second times road tiles covered. Ground damage is reduced by the walkers'
// mean armour and raised by a flat factor for kinds that hit several targets, however many; air
// strength ignores armour and stays 0 for kinds that cannot hit flyers.
Strength strengthOf(const BattleView& battle, int kind, int level, int tile) {
    const BattleView::Kind& facts = battle.kind(kind);
    const int covered = battle.coverage(tile, facts.range[level - 1]);
    const float armour = static_cast<float>(battle.groundArmour());
    Strength strength;
    strength.ground =
        facts.damagePerSecond(level, armour) * covered * (facts.targets > 1 ? kSplashWorth : 1.0f);
    if (facts.hitsFlyers) {
        strength.air = facts.damagePerSecond(level) * covered;
    }
    return strength;
}

// The logarithm makes further strength of one sort worth less: with no flyers, going from 0 to 100
// ground adds about 4.6, from 100 to 200 about 0.7. This favours the side that is still weak, and
// log1p keeps a strength of 0 at 0.
double value(double flyingShare, const Strength& total) {
    return (1 - flyingShare) * std::log1p(total.ground) + flyingShare * std::log1p(total.air);
}

} // namespace

std::optional<PlayerMove> PlannerPlayer::nextMove(const BattleView& battle) {
    const int tiles = static_cast<int>(battle.tiles().size());
    const double f = battle.flyingShare();

    Strength total;
    std::vector<Strength> standing(static_cast<std::size_t>(tiles));
    for (int tile = 0; tile < tiles; ++tile) {
        if (std::optional<BattleView::Tower> tower = battle.towerOn(tile)) {
            standing[static_cast<std::size_t>(tile)] =
                strengthOf(battle, tower->kind, tower->level, tile);
            total.ground += standing[static_cast<std::size_t>(tile)].ground;
            total.air += standing[static_cast<std::size_t>(tile)].air;
        }
    }
    const double now = value(f, total);

    std::optional<PlayerMove> best;
    double bestWorth = 0;
    int bestPrice = 0;
    // Worth is the rise in value per coin. Moves without a price are dropped before the division,
    // moves that gain nothing never beat the starting 0, and on a tie the first one tried stays.
    auto consider = [&](const PlayerMove& move, const Strength& gained, const Strength& lost,
                        int price) {
        if (price <= 0) {
            return;
        }
        Strength after{total.ground + gained.ground - lost.ground,
                       total.air + gained.air - lost.air};
        double worth = (value(f, after) - now) / price;
        if (worth > bestWorth) {
            best = move;
            bestWorth = worth;
            bestPrice = price;
        }
    };
    for (int tile = 0; tile < tiles; ++tile) {
        if (!battle.isReachable(tile)) {
            continue;
        }
        std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        if (tower) {
            if (!tower->busy && !tower->topLevel) {
                // An upgrade swaps the tower's present strength for that of the next level. The
                // topLevel test comes first because statistics exist for three levels only.
                consider(PlayerMove::upgrade(tile),
                         strengthOf(battle, tower->kind, tower->level + 1, tile),
                         standing[static_cast<std::size_t>(tile)], tower->upgradePrice);
            }
            continue;
        }
        for (int kind = 1; kind <= BattleView::kKinds; ++kind) {
            consider(PlayerMove::build(tile, kind), strengthOf(battle, kind, 1, tile), Strength{},
                     battle.kind(kind).price);
        }
    }

    // The best move was chosen regardless of money, so when it is too dear the player saves for it
    // instead of buying something cheaper.
    if (best && bestPrice <= battle.money()) {
        return best;
    }
    if (!battle.wavesStarted()) {
        return PlayerMove::startWaves();
    }
    // Nothing to buy yet: time to aim the lightning, or to hurry the waves for their bonus
    // while the defence has let nothing through.
    for (int tile = 0; tile < tiles; ++tile) {
        std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        // Checking the present target keeps the same tower from being aimed again at every call.
        if (tower && tower->kind == kLightning && !tower->busy &&
            tower->target != TargetChoice::Strongest && battle.isReachable(tile)) {
            return PlayerMove::aim(tile, TargetChoice::Strongest);
        }
    }
    // Noted the first time a call gets this far, and then kept. With 20 noted, a drop to 19 stops
    // early calls until the lives are back at 20.
    if (!startLives_) {
        startLives_ = battle.lives();
    }
    if (battle.earlyCallOffered() && battle.lives() >= *startLives_ &&
        battle.enemiesAlive() <= kFewLeft) {
        return PlayerMove::callWave();
    }
    return std::nullopt;
}
