#pragma once

#include <optional>
#include <set>
#include <vector>

#include "Classes/targeting/TargetChoice.h"
#include "platform/core/Geometry.h"

class GameBLL;
class MyEntity;

// What an automatic player knows of the battle it plays: what the screen shows (money,
// lives, the wave, the road, the building places, the towers standing and their prices, the
// buttons' state) and what a player learns from playing a level (the towers' statistics, how
// much of the waves' strength flies or wears armour). It reads; it never acts.
class BattleView {
public:
    struct Tile {
        int column = 0;
        int row = 0;
        platform::Point centre; // map points
        platform::Rect rect;    // map points, as the controller keeps a tower's tile
    };
    // A tower kind as towers of it will be built now (skills bought included).
    struct Kind {
        int kind = 0;
        int price = 0;
        bool hitsFlyers = false;
        int targets = 1;        // enemies one shot may hit ("AttTarget")
        float power[3] = {};    // by level - 1
        float interval[3] = {}; // seconds between shots
        float range[3] = {};    // map points
        // Damage per second at `level` against `armour` (at least 5 a hit gets through).
        float damagePerSecond(int level, float armour = 0) const;
    };
    struct Tower {
        int kind = 0;
        int level = 1;
        bool busy = false; // still being built or upgraded
        bool topLevel = false;
        int upgradePrice = 0;
        int salePrice = 0;
        TargetChoice target = TargetChoice::First; // as its ring names it
    };

    explicit BattleView(GameBLL* battle);

    GameBLL* battle() const { return battle_; }
    int money() const;
    int lives() const;
    int wave() const;
    int waveCount() const;
    float speed() const;
    // The start button has been pressed (the first wave is on its way).
    bool wavesStarted() const;
    // The start button is back, pulsing: the next wave may be called early.
    bool earlyCallOffered() const;
    // The bonus the battle's early calls have paid.
    int earlyBonusPaid() const;
    // The running wave's enemies still alive on the map (the ones a player sees walking).
    int enemiesAlive() const;
    // The battle tutorial is on screen and takes every touch.
    bool tutorialRunning() const;
    // The win or lose popup is open.
    bool battleOver() const;
    // The battle's screen is the one on the stage (it replaces the screen before it at the
    // next frame).
    bool onStage() const;

    const std::vector<Tile>& tiles() const { return tiles_; }
    // The enemies' road: the centres of its tiles, map points, start to end.
    const std::vector<platform::Point>& road() const { return road_; }
    const Kind& kind(int kind) const { return kinds_.at(static_cast<std::size_t>(kind - 1)); }
    static constexpr int kKinds = 4;
    std::optional<Tower> towerOn(int tile) const;
    MyEntity* towerEntityOn(int tile) const;
    // Road tiles within `range` of the tile's centre.
    int coverage(int tile, float range) const;

    // Over all the level's waves, weighted by hit points: the share that flies, and the mean
    // armour of the walkers.
    double flyingShare() const { return flyingShare_; }
    double groundArmour() const { return groundArmour_; }

    // Tiles whose popup buttons the hands could not reach on the screen.
    bool isReachable(int tile) const { return unreachable_.count(tile) == 0; }
    void markUnreachable(int tile) { unreachable_.insert(tile); }

private:
    void readTiles();
    void readRoad();
    void readKinds();
    void readWaves();

    GameBLL* battle_;
    std::vector<Tile> tiles_;
    std::vector<platform::Point> road_;
    std::vector<Kind> kinds_;
    double flyingShare_ = 0;
    double groundArmour_ = 0;
    std::set<int> unreachable_;
};
