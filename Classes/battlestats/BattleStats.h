#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/battlemodel/BattleEvents.h"

// What one battle's towers did and which enemies got through: per tower, its kills and the hit
// points its shots took off; per wave and enemy kind, the enemies that reached the end; and the
// gold bars dropped. It knows the battle only by the model's events. Every counter stops at
// the top of an int's range instead of wrapping, whatever the content makes a battle last.
class BattleStats {
public:
    struct Tower {
        int tower = 0; // its number in the battle, 1 for the first built
        int kind = 0;  // 0 when the battle never said it was built
        int kills = 0;
        int damage = 0; // hit points, each hit rounded to the nearest whole one
        bool operator==(const Tower&) const = default;
    };
    struct Leak {
        int wave = 0;
        int kind = 0;
        int count = 0;
        bool operator==(const Leak&) const = default;
    };

    // Hears `events` for as long as the subscription lives; these stats must outlive it.
    BattleSubscription listen(BattleEvents& events);
    void hear(const BattleEvent& event);

    // In the order they were built.
    const std::vector<Tower>& towers() const { return towers_; }
    // By wave, then by kind.
    std::vector<Leak> leaks() const;
    int through() const { return through_; }
    int goldBars() const { return goldBars_; }
    // The wave and kind that got through most. A tie goes to the later wave, which stands
    // nearer the defeat, then to the smaller kind; nothing when no enemy got through.
    std::optional<Leak> worstLeak() const;

private:
    Tower& towerNumbered(int tower);

    std::vector<Tower> towers_;
    std::map<std::pair<int, int>, int> leaks_; // (wave, kind) -> count
    int through_ = 0;
    int goldBars_ = 0;
};
