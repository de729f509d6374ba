#pragma once

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "platform/core/Geometry.h"

namespace platform {
class Node;
class Scene;
} // namespace platform

namespace battle_test {

// The battle of BattleTest with what the pause, win and lose popups load: their panels,
// buttons (the captioned side buttons too), stars, light, gold bar and statistics board as
// pictures of known sizes (the buttons must have a size to be
// touched), and the win and defeat sounds.
class BattlePopupTest : public BattleTest {
protected:
    static constexpr float kPausePanelWidth = 400, kPausePanelHeight = 360;
    static constexpr float kEndPanelWidth = 500, kEndPanelHeight = 300;

    void SetUp() override;

    // A white picture of that size, known by that name.
    static void addPicture(const std::string& name, float width, float height);
    // Where a node's position lies on the screen.
    static platform::Point onScreen(const platform::Node* node);
    std::vector<std::string> effectFiles();
    // One frame, so that a scene the router asked for is on stage.
    platform::Scene* sceneAfterAFrame();
    float timeScale() const;
};

} // namespace battle_test
