#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/tower/MyEntity.h"
#include "harness/BattleLevel.h"
#include "harness/GameContentFixture.h"
#include "harness/RunningBattle.h"
#include "platform/core/Geometry.h"

class GameLayer;
class GameUILayer;
namespace platform {
class Node;
class TMXTiledMap;
} // namespace platform

namespace battle_test {

// A tower for the controller's tests: it takes as targets the enemies a test allows it while
// the test keeps it ready, and notes the enemies it was asked about, its shots (with the
// frame), the game speeds and the frame steps it is given.
class TestTower : public MyEntity {
public:
    struct Shot {
        EnemyEntity* enemy;
        std::uint64_t frame;
    };

    static TestTower* create(platform::Point position, float range = 150);
    int getMyType() const override { return 1; }
    bool isReadyToAttack() const override { return ready; }
    bool isAttack(EnemyEntity* enemy) override {
        asked.push_back(enemy);
        return allowed.count(enemy) > 0;
    }
    void attack(EnemyEntity* enemy) override;
    void setSpeed(float scale) override { speeds.push_back(scale); }
    void update(float dt) override { steps.push_back(dt); }
    const platform::Point& getPosition() const override { return position_; }
    using MyEntity::setPosition;
    void setPosition(const platform::Point& position) override { position_ = position; }

    bool ready = true;
    std::set<EnemyEntity*> allowed;
    std::vector<EnemyEntity*> asked;
    std::vector<Shot> shots;
    std::vector<float> speeds;
    std::vector<float> steps;

private:
    platform::Point position_;
};

// Definition values of a fixture enemy kind.
struct EnemyKind {
    std::string speed = "0.1"; // seconds per path step
    std::string moneyDrop = "10";
    std::string dropRate = "0";
    std::string hp = "100";
};

// A level record as the information popup hands it to the router.
using LevelValues = testing_support::BattleLevel;

// The headless director over a resource folder with a small battle: a 10 x 6 map of 128-point
// tiles (1280 x 768 points) whose route runs from the start tile (0, 2) right to (4, 2), down
// to (4, 4) and right to the end tile (9, 4), twelve path points in all, with building tiles
// (2, 1), (3, 1) and (6, 3); the shared enemy armature; every picture, font, sound, particle
// and tool definition the battle and its HUD load; and enemy kinds written on demand
// (kind 1 is written with the defaults). Audio is recorded.
class BattleTest : public testing_support::GameContentFixture,
                   protected testing_support::RunningBattle {
protected:
    static constexpr float kTile = 128;
    static constexpr int kMapColumns = 10;
    static constexpr int kMapRows = 6;
    static constexpr int kPathPoints = 12;

    // The world map's screens too: the popups and the level's end leave for the map.
    void SetUp() override;
    void writeContent() override;

    void writeEnemy(int id, const EnemyKind& kind);
    // "data/modelData/Tools<number>.plist" with the tool's effect value.
    void writeTool(int number, const std::string& func);
    void writeLevelFile(int number, const LevelValues& values);
    static LevelDataDef* levelRecord(const LevelValues& values);

    // Sends the router's battle event with the record and runs one frame, so the battle scene
    // is on stage; answers the controller the router holds.
    GameBLL* startBattle(const LevelValues& values = {});
    // The running wave's enemies, in list order.
    std::vector<EnemyEntity*> enemies() const;

    // A tap through the touch dispatcher on the node's centre.
    void tapNode(platform::Node* node);
    static platform::Point screenCentreOf(platform::Node* node);
    // Screen point of the centre of tile (column, row), wherever the map is now.
    platform::Point screenOfTile(int column, int row) const;
    // A tower on the map and in the controller's list.
    TestTower* addTower(platform::Point position, float range = 150);
    // Kills every enemy of the running wave and runs the frames until their deaths are over.
    void killWave();
};

} // namespace battle_test
