#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/tower/MyEntity.h"
#include "harness/DirectorFixture.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/scene/Node.h"
#include "support/TempDir.h"

namespace tower_test {

// Counts what enemies report through their callbacks (1 dead, 2 at the end, 3 dying).
class EnemyEvents : public platform::Ref {
public:
    static EnemyEvents* create();
    void onEvent(platform::Ref* sender, int code);
    int count(int code) const;

private:
    EnemyEvents() = default;
    std::vector<int> codes_;
};

// Values of a fixture enemy kind.
struct EnemyKind {
    std::string hp = "100";
    std::string defence = "0";
    std::string isFly = "0";
};

// The headless director over a resource folder holding what towers, their shots and enemies
// load: the four tower armatures (one body bone; idle movements of one second that loop,
// shooting movements of half a second that loop, except the catapult's, which play once), the
// construction effect (loops every half second), the upgrade effect (loops every second), the
// bomb (flight movements and the explosion "baoza1", half a second each, looping), the seat,
// countdown, strafe and lightning pictures, the enemy armature and decorations, and every
// sound. Tower and enemy definitions are written on demand: kinds 1 to 4 and enemy 1 get the
// defaults in SetUp. A map node is on stage. Audio is recorded.
class TowerTest : public testing_support::DirectorFixture {
protected:
    static constexpr float kEnemyHeight = 80; // so an enemy's centre is 36 above its feet
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override;
    void TearDown() override;

    // A value that leaves its key out of a definition file.
    static constexpr const char* kAbsent = "<absent>";

    // "data/modelData/TowerData<kind>.plist": the defaults (LevelPrice 100, UpLevelPrice 0.8,
    // SaleRotePrice 0.5, CreateTime 1, AttFreq 1, AttackRange 150, AttPower 40, every factor
    // 0, AttTarget 3, IsSky "0") with the given values replacing them (kAbsent removes one).
    void writeTowerData(int kind, const std::map<std::string, std::string>& values = {});
    void writeEnemyData(int id, const EnemyKind& kind);
    // A picture of one colour under the resource folder; false when it cannot be written.
    bool writePicture(const std::string& name, int width, int height, platform::Color4B colour);
    // The value a definition file holds under the key; kAbsent without the key.
    static std::string valueIn(const std::string& path, const std::string& key);

    // A tower of the kind at `position` on the map, not yet built (busy).
    template <class Kind> Kind* placeTower(platform::Point position) {
        Kind* tower = Kind::create();
        tower->setPosition(position);
        map_->addChild(tower);
        return tower;
    }
    // A tower of the kind on the map, built and ready to attack.
    template <class Kind> Kind* readyTower(platform::Point position) {
        Kind* tower = placeTower<Kind>(position);
        tower->build();
        tower->buildComplete();
        return tower;
    }
    // An enemy of kind `id` standing at `position` (its feet) on the map, its callbacks
    // counted in events().
    EnemyEntity* addEnemy(platform::Point position, int id = 1);
    // The point an enemy's feet must stand on for its aim point to be `centre`.
    static platform::Point feetFor(platform::Point centre);

    // The effects started since the last call, by file name.
    std::vector<std::string> takeEffects();
    static std::string currentMovement(MyEntity* tower);
    static int framesFor(double seconds);

    platform::Node* map() const { return map_; }
    EnemyEvents& events() { return *events_; }
    const testing_support::TempDir& resources() const { return resources_; }

private:
    testing_support::TempDir resources_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
    platform::Node* map_ = nullptr;
    platform::RefPtr<EnemyEvents> events_;
    platform::RecordingAudioBackend* audio_ = nullptr;
    std::size_t effectsSeen_ = 0;
};

} // namespace tower_test
