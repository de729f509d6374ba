#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/defs/LevelLv.h"
#include "harness/GameContentFixture.h"
#include "platform/core/Geometry.h"

class LevelButton;
class LevelInfoLayer;
class MainMapScene;
namespace platform {
class Node;
class Sprite;
} // namespace platform

namespace worldmap_test {

// The headless director over a content folder of its own: a 1920 x 1280 world-map picture,
// twelve level buttons (level i at mapPos(i); level 1 has no road, every other level a
// 200 x 100 road at roadPos(i)), twelve level records, and pictures for every marker, item
// and popup the world map shows, so that touches land where the player would put them.
// Progress and wallet start empty in a fresh save folder; sounds are recorded.
class WorldMapTest : public testing_support::GameContentFixture {
protected:
    // The world map\'s screens too, for the screens that leave for the map.
    void SetUp() override;
    static constexpr float kMapWidth = 1920;
    static constexpr float kMapHeight = 1280;
    static constexpr float kPlateWidth = 60;
    static constexpr float kPlateHeight = 20;

    static platform::Point mapPos(int level);
    static platform::Point roadPos(int level);
    // The "PathDirection" written for the level's road.
    static int roadDirection(int level);

    // A won battle stored as the battle controller stores it.
    static void win(int level, LevelLv lv, int stars);
    // Forgets a pending road animation, as a finished one does.
    static void settleRoads();

    // The world map as the router builds it, on stage after one frame.
    MainMapScene* showWorldMap();
    // Lets the arrival door slide open (it takes every touch while it is there).
    void waitForDoor();
    LevelButton* button(int level) const;
    // The popup the map shows, if any.
    LevelInfoLayer* levelInfo() const;

    // Taps the centre of a node, as the player would.
    void tapNode(const platform::Node* node);
    static platform::Point screenCentre(const platform::Node* node);

    // The star plate on a button's item and its stars; null when there is none.
    static platform::Sprite* starPlate(const LevelButton* button);
    // Children of a node with a tag.
    static std::vector<platform::Node*> childrenWithTag(const platform::Node* node, int tag);
    // The untagged pictures on the map: the new-level arrows.
    std::vector<platform::Sprite*> arrows() const;

    std::vector<std::string> effectsPlayed() const;

private:
    void writeContent() override;

    MainMapScene* map_ = nullptr;
};

} // namespace worldmap_test
