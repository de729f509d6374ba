#pragma once

#include <functional>
#include <memory>
#include <utility>

class BattleModel;
class EnemyEntity;
class EnemyRoster;
namespace platform {
class TMXTiledMap;
}

// What the battle does when one of its enemies reports: a life lost, or the defeat; gold bars
// dropped by chance; the enemy's money; a tower's hit, for the statistics; and the enemy gone
// from the running wave, whose end leads to the next. It knows the battle only through what it is
// handed.
class EnemyReports {
public:
    // What an enemy reports through its callbacks.
    static constexpr int kDied = 1;
    static constexpr int kReachedEnd = 2;
    static constexpr int kDying = 3;
    static constexpr int kHit = 4; // a tower's shot struck: the enemy's last hit tells what it did
    // A dying enemy's gold-bar drop shows this far above it, for this long.
    static constexpr float kDropRise = 110.0f;
    static constexpr float kDropDuration = 1.2f;

    struct Battle {
        std::shared_ptr<BattleModel> model;
        std::shared_ptr<EnemyRoster> roster;
        std::function<platform::TMXTiledMap*()> map; // where the drops show
        std::function<void()> lost;                  // the last life is gone
        std::function<void()> waveOver;              // the running wave has no enemy left
    };

    explicit EnemyReports(Battle battle) : battle_(std::move(battle)) {}

    void report(EnemyEntity& enemy, int code);

private:
    void dropGoldBars(EnemyEntity& enemy);
    void remove(EnemyEntity& enemy);

    Battle battle_;
};
