#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

// What a running battle tells its views. Each change of the model is announced once, after it
// is made, with the values the views need to show it.
struct MoneyChanged {
    int money = 0;
    int before = 0;
};
struct LivesChanged {
    int lives = 0;
    int before = 0;
};
// Lives went down by one: an enemy reached the end of the road.
struct LifeLost {
    int lives = 0;
};
// Wave `wave` of `count` is under way: the first one started, or the counter moved on.
struct WaveLaunched {
    int wave = 0;
    int count = 0;
    bool first = false;
};
struct EnemyDied {
    int reward = 0;
};
struct GoldBarsDropped {
    int count = 0;
};
// `tower` is the tower's id in the model, which is also its number in the battle (1 for the
// first built; 0 from the commands that name no tower).
struct TowerBuilt {
    int kind = 0;
    int price = 0;
    int tower = 0;
};
// `level` is the level paid for (0 from the command that names no tower).
struct TowerUpgraded {
    int price = 0;
    int tower = 0;
    int level = 0;
};
struct TowerSold {
    int sale = 0;
    int tower = 0;
};
// A shot of tower `tower` (its number, as TowerBuilt gave it; 0 for none) took `damage` hit
// points off an enemy, no more than it had left; `killed` when that hit began its death.
struct EnemyHit {
    int tower = 0;
    float damage = 0;
    bool killed = false;
};
// An enemy of wave `wave` and kind `kind` (its "EnemyID") reached the end of the road.
struct EnemyGotThrough {
    int wave = 0;
    int kind = 0;
};
struct BattleWon {
    int stars = 0;
};
struct BattleLost {};

using BattleEvent = std::variant<MoneyChanged, LivesChanged, LifeLost, WaveLaunched, EnemyDied,
                                 GoldBarsDropped, TowerBuilt, TowerUpgraded, TowerSold, EnemyHit,
                                 EnemyGotThrough, BattleWon, BattleLost>;

// Keeps one listener registered for as long as it lives. It may outlive the events it listens
// to: a view torn down after its battle lets go of nothing.
class BattleSubscription {
public:
    BattleSubscription() = default;
    explicit BattleSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    BattleSubscription(BattleSubscription&& other) noexcept { *this = std::move(other); }
    BattleSubscription& operator=(BattleSubscription&& other) noexcept;
    BattleSubscription(const BattleSubscription&) = delete;
    BattleSubscription& operator=(const BattleSubscription&) = delete;
    ~BattleSubscription() { reset(); }

    void reset();

private:
    std::function<void()> cancel_;
};

// The listeners of one battle, called in the order they were added. A listener may add or
// drop listeners while it runs; those added hear the next event, those dropped hear no more.
class BattleEvents {
public:
    BattleEvents();

    template <class Event> BattleSubscription on(std::function<void(const Event&)> listener) {
        return add([listener = std::move(listener)](const BattleEvent& event) {
            if (const auto* typed = std::get_if<Event>(&event)) {
                listener(*typed);
            }
        });
    }
    BattleSubscription onAny(std::function<void(const BattleEvent&)> listener) {
        return add(std::move(listener));
    }

    void emit(const BattleEvent& event);

private:
    struct Listener {
        std::size_t id = 0;
        std::shared_ptr<std::function<void(const BattleEvent&)>> call;
    };
    struct State {
        std::size_t nextId = 1;
        std::vector<Listener> listeners;
    };

    BattleSubscription add(std::function<void(const BattleEvent&)> listener);

    std::shared_ptr<State> state_;
};
