#include "Classes/sim/NovicePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Classes/sim/BattleView.h"

namespace {

// A place's order of preference: nearer the entrance, then nearer the road.
struct Nearness {
    float entrance = std::numeric_limits<float>::max();
    float road = std::numeric_limits<float>::max();
    bool operator<(const Nearness& other) const {
        return entrance != other.entrance ? entrance < other.entrance : road < other.road;
    }
};

Nearness nearnessOf(const BattleView& battle, int tile) {
    const platform::Point centre = battle.tiles().at(static_cast<std::size_t>(tile)).centre;
    Nearness nearness;
    if (battle.road().empty()) {
        return nearness;
    }
    nearness.entrance = centre.distance(battle.road().front());
    for (const platform::Point& step : battle.road()) {
        nearness.road = std::min(nearness.road, centre.distance(step));
    }
    return nearness;
}

// Within two tiles, across or along, of a tile of the road's first half.
bool byTheFirstHalf(const BattleView& battle, int tile) {
    const BattleView::Tile& place = battle.tiles().at(static_cast<std::size_t>(tile));
    // Half a point of slack: the centres are the map's own sums of tile sizes.
    const float reach = 2 * place.rect.size.width + 0.5f;
    const std::vector<platform::Point>& road = battle.road();
    const std::size_t half = (road.size() + 1) / 2;
    return std::any_of(road.begin(), road.begin() + static_cast<std::ptrdiff_t>(half),
                       [&](const platform::Point& step) {
                           return std::fabs(step.x - place.centre.x) <= reach &&
                                  std::fabs(step.y - place.centre.y) <= reach;
                       });
}

int cheapestKind(const BattleView& battle) {
    int cheapest = 1;
    for (int kind = 2; kind <= BattleView::kKinds; ++kind) {
        if (battle.kind(kind).price < battle.kind(cheapest).price) {
            cheapest = kind;
        }
    }
    return cheapest;
}

// The free, reachable place nearest the entrance among those `wanted` says yes to (-1: none).
template <class Wanted> int nearestFreePlace(const BattleView& battle, Wanted wanted) {
    int best = -1;
    Nearness bestNearness;
    for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
        if (battle.towerOn(tile) || !battle.isReachable(tile) || !wanted(tile)) {
            continue;
        }
        const Nearness nearness = nearnessOf(battle, tile);
        if (best < 0 || nearness < bestNearness) {
            best = tile;
            bestNearness = nearness;
        }
    }
    return best;
}

// The lowest-level tower below the top, nearest the entrance (-1: every tower is at the top).
// A tower being built or upgraded is waited for: it is chosen as any other.
int towerToUpgrade(const BattleView& battle) {
    int best = -1;
    int bestLevel = 0;
    Nearness bestNearness;
    for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
        const std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        if (!tower || tower->topLevel || !battle.isReachable(tile)) {
            continue;
        }
        const Nearness nearness = nearnessOf(battle, tile);
        if (best < 0 || tower->level < bestLevel ||
            (tower->level == bestLevel && nearness < bestNearness)) {
            best = tile;
            bestLevel = tower->level;
            bestNearness = nearness;
        }
    }
    return best;
}

} // namespace

std::optional<PlayerMove> NovicePlayer::nextMove(const BattleView& battle) {
    const int kind = cheapestKind(battle);
    const bool affordable = battle.kind(kind).price <= battle.money();
    std::optional<PlayerMove> move;
    int place = nearestFreePlace(battle, [&](int tile) { return byTheFirstHalf(battle, tile); });
    if (place >= 0) {
        if (affordable) {
            move = PlayerMove::build(place, kind);
        }
    } else if (const int tile = towerToUpgrade(battle); tile >= 0) {
        const std::optional<BattleView::Tower> tower = battle.towerOn(tile);
        if (tower->upgradePrice <= battle.money()) {
            if (tower->busy) {
                return std::nullopt; // affordable once the tower is ready: no start meanwhile
            }
            move = PlayerMove::upgrade(tile);
        }
    } else if (affordable) {
        place = nearestFreePlace(battle, [](int) { return true; });
        if (place >= 0) {
            move = PlayerMove::build(place, kind);
        }
    }
    if (!move && !battle.wavesStarted()) {
        move = PlayerMove::startWaves();
    }
    return move;
}
