#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Classes/enemy/EnemyEntity.h"
#include "harness/DirectorFixture.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/PointArray.h"
#include "platform/core/Ref.h"
#include "platform/scene/Node.h"
#include "support/TempDir.h"

namespace enemy_test {

// What an enemy reported through its callbacks, with the frame it happened in.
class EventLog : public platform::Ref {
public:
    struct Event {
        platform::Ref* sender;
        int code;
        std::uint64_t frame; // counted as framesRun() counts them, the current one included
    };

    static EventLog* create();
    void onEvent(platform::Ref* sender, int code);
    std::vector<Event> withCode(int code) const;

    std::vector<Event> events;

private:
    EventLog() = default;
};

// Definition values of a fixture enemy kind; every other key gets a harmless value.
struct EnemyKind {
    std::string hp = "100";
    std::string defence = "0";
    std::string speed = "1";
    std::string enemyId = "1";
};

// The headless director with a resource folder holding what enemies load: the shared enemy
// armature "e1_b1" (one 40 x 80 body anchored at its bottom centre; movements "e1_xz" looping
// and "e1_sw", one second squashing the body to half its height), the health bar (50 x 8), shadow
// (60 x 12), splash frames (blood 16 x 16, sparks 24 x 24), the gold bar (30 x 20) with its digit
// font, the three death cries, and definition files written on demand. A map node is on stage for
// the enemies.
class EnemyTest : public testing_support::DirectorFixture {
protected:
    static constexpr float kBodyWidth = 40;
    static constexpr float kBodyHeight = 80;
    static constexpr float kShadowWidth = 60;

    void SetUp() override;
    void TearDown() override;

    // Writes "data/modelData/EnemyData<file>.plist".
    void writeEnemyData(int file, const EnemyKind& kind);
    // A new enemy of kind `file` on the map, with all three callbacks going to events().
    EnemyEntity* addEnemy(int file);
    void hookCallbacks(EnemyEntity* enemy);

    static platform::PointArray* pathOf(std::initializer_list<platform::Point> points);
    // Frames run so far; an event of the next frame carries this + 1.
    static std::uint64_t framesRun();
    static int framesFor(double seconds);

    platform::Node* map() const { return map_; }
    EventLog& events() { return *events_; }
    platform::RecordingAudioBackend& audio() { return *audio_; }
    const testing_support::TempDir& resources() const { return resources_; }

private:
    testing_support::TempDir resources_;
    std::string previousRoot_;
    platform::Node* map_ = nullptr;
    platform::RefPtr<EventLog> events_;
    platform::RecordingAudioBackend* audio_ = nullptr;
};

} // namespace enemy_test
