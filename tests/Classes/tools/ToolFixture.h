#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/enemy/EnemyEntity.h"
#include "harness/GameContentFixture.h"
#include "harness/RunningBattle.h"
#include "platform/core/Geometry.h"

class CannonKillLayer;
class FullScreenKillLayer;
class GameUILayer;
namespace platform {
class Armature;
class Node;
class TMXTiledMap;
} // namespace platform

namespace tools_test {

// Pictures of the fixture content, solid and in colours no other picture uses, so a screenshot
// shows which of them is where.
namespace fixture_colours {
inline constexpr platform::Color4B kPlane{20, 20, 90, 255};
inline constexpr platform::Color4B kBomb{255, 140, 0, 255};
inline constexpr platform::Color4B kSight{0, 200, 255, 255};
} // namespace fixture_colours

// The headless director over a resource folder with a small battle and the tools' content: a
// 10 x 6 map of 128-point tiles whose route runs from tile (0, 2) to (9, 4); the shared enemy
// armature and enemy kind 1 (one path step every `kEnemySpeed` seconds, 10 battle money, no
// gold bars); the HUD's pictures and fonts and the four tool files; the plane picture; the
// "boob" armature (a 60 x 60 blast shown in its default pose, movements "boobfiy" and
// "boobgun" of half a second) and the "gunpaoji" crosshair (a 40 x 40 square, looping). Audio
// is recorded.
class ToolTest : public testing_support::GameContentFixture,
                 protected testing_support::RunningBattle {
protected:
    static constexpr float kTile = 128;
    static constexpr int kMapRows = 6;
    static constexpr const char* kEnemySpeed = "1.5";
    static constexpr int kToolZOrder = 2000009;
    static constexpr int kToolTag = 2000009;

    void writeContent() override;

    // Starts a battle through the router on a level whose waves are `enemys`, and runs one
    // frame so that its scene is on stage.
    GameBLL* startBattle(const std::string& enemys = "1-3-0|1-1-0");
    // The running wave's enemies, in list order.
    std::vector<EnemyEntity*> enemies() const;

    // The tool layers as the battle layer adds them.
    FullScreenKillLayer* addAirstrike();
    CannonKillLayer* addMortar();
    // The battle layer's child of that kind, or null.
    template <class T> T* toolLayer() const {
        for (const auto& child : mapLayer()->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) {
                return layer;
            }
        }
        return nullptr;
    }
    // The layer's "boob" armatures, in the order they were added.
    static std::vector<platform::Armature*> bombsOf(platform::Node* layer);

    // Effects started so far with this file name.
    int effectCount(const std::string& file) const;
};

} // namespace tools_test
