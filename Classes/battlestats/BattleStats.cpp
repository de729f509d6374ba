#include "Classes/battlestats/BattleStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

// Adds what is not negative, stopping at the top.
void addCapped(int& counter, long long amount) {
    if (amount > 0) {
        counter =
            static_cast<int>(std::min<long long>(static_cast<long long>(counter) + amount, kTop));
    }
}

// Hit points as a whole number; a value that is no number or beyond any counter gives 0 or the
// top rather than an undefined conversion.
long long wholeHitPoints(float damage) {
    if (!(damage > 0)) {
        return 0;
    }
    if (damage >= static_cast<float>(kTop)) {
        return kTop;
    }
    return std::llround(damage);
}

} // namespace

BattleSubscription BattleStats::listen(BattleEvents& events) {
    return events.onAny([this](const BattleEvent& event) { hear(event); });
}

void BattleStats::hear(const BattleEvent& event) {
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, TowerBuilt>) {
                if (e.tower > 0) {
                    towerNumbered(e.tower).kind = e.kind;
                }
            } else if constexpr (std::is_same_v<Event, EnemyHit>) {
                if (e.tower > 0) { // a hit of no tower counts for none
                    Tower& tower = towerNumbered(e.tower);
                    addCapped(tower.damage, wholeHitPoints(e.damage));
                    addCapped(tower.kills, e.killed ? 1 : 0);
                }
            } else if constexpr (std::is_same_v<Event, EnemyGotThrough>) {
                addCapped(leaks_[{e.wave, e.kind}], 1);
                addCapped(through_, 1);
            } else if constexpr (std::is_same_v<Event, GoldBarsDropped>) {
                addCapped(goldBars_, e.count);
            }
        },
        event);
}

BattleStats::Tower& BattleStats::towerNumbered(int tower) {
    auto found = std::find_if(towers_.begin(), towers_.end(),
                              [tower](const Tower& t) { return t.tower == tower; });
    if (found != towers_.end()) {
        return *found;
    }
    towers_.push_back(Tower{tower, 0, 0, 0});
    return towers_.back();
}

std::vector<BattleStats::Leak> BattleStats::leaks() const {
    std::vector<Leak> out;
    out.reserve(leaks_.size());
    for (const auto& [key, count] : leaks_) {
        out.push_back(Leak{key.first, key.second, count});
    }
    return out;
}

std::optional<BattleStats::Leak> BattleStats::worstLeak() const {
    std::optional<Leak> worst;
    for (const Leak& leak : leaks()) {
        // The map runs by wave then kind, so an equal count later on is a later wave (it
        // wins the tie) or the same wave's larger kind (it does not).
        if (!worst || leak.count > worst->count ||
            (leak.count == worst->count && leak.wave > worst->wave)) {
            worst = leak;
        }
    }
    return worst;
}
