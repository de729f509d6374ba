#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/GameContentFixture.h"
#include "platform/core/Geometry.h"
#include "platform/scene/Director.h"

namespace platform {
class Node;
class Scene;
} // namespace platform

namespace shop_test {

// The headless director over a content folder of its own, holding what the skill screen and
// the tool store show: their pictures (sized so that touches land where the player would put
// them), sixteen skills, four tools, four packaged tower kinds and the click sound. The world
// map they return to is built from whatever it finds (no map content). Progress and wallet
// start empty in a fresh save folder; sounds are recorded.
//
// Skill i (1 to 16): id i, kind (i - 1) / 4 + 1, price 10 × i, rule "AttPower|+|20".
// Tower kind k: "AttPower" 40, "AttackRange" 150, "AttDef" 5, names "Tower k" and "T k".
// Tool n: name "Tool n", description "About tool n", price 20 gold bars.
class ShopTest : public testing_support::GameContentFixture {
protected:
    // The world map\'s screens too, for the screens that leave for the map.
    void SetUp() override;
    // Runs a new scene from the factory and answers its screen layer after one frame.
    template <class Screen> Screen* show(platform::Scene* (*makeScene)()) {
        platform::Director::getInstance()->replaceScene(makeScene());
        return dynamic_cast<Screen*>(runningContent());
    }
    // The first child of the running scene, after one more frame.
    platform::Node* runningContent();

    // Forgets the wallet, as a restart would, after removing its save.
    void resetWallet();
    void tapNode(const platform::Node* node);
    long touchSounds() const;

private:
    void writeContent() override;
};

} // namespace shop_test
