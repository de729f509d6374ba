#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "harness/PackedContentFixture.h"
#include "harness/RunningBattle.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/scene/Layer.h"

class GameLayer;
class GameUILayer;
class MyEntity;
namespace platform {
class Node;
class Sprite;
class TMXTiledMap;
} // namespace platform

namespace battle_test {

// The owner of a popup under test: notes each answer (the popup, its tag, the invocation's
// event) and, when told to, removes the popup as the battle does.
class PopupAnswers : public platform::Ref {
public:
    void answer(platform::Ref* popup, int event);

    std::vector<platform::Node*> popups;
    std::vector<int> tags;
    std::vector<int> events;
    bool removeAnsweredPopup = false;
};

// A layer beneath a popup that counts the touches reaching it: a single-touch handler that
// claims every touch without swallowing (as the HUD does) or a touch-set handler (as the
// pan-and-zoom controller is).
class TouchProbe : public platform::Layer {
public:
    static TouchProbe* createSingle(int priority);
    static TouchProbe* createMulti(int priority);

    bool touchBegan(platform::Touch* touch) override;
    void touchEnded(platform::Touch* touch) override;
    void touchesBegan(const std::vector<platform::Touch*>& touches) override;
    void touchesMoved(const std::vector<platform::Touch*>& touches) override;
    void touchesEnded(const std::vector<platform::Touch*>& touches) override;

    int began = 0;
    int moved = 0;
    int ended = 0;

protected:
    TouchProbe() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};

// The headless director over the content pack, for the build and upgrade popups and for
// battles played by touch. Audio is recorded; saves go to the fixture's fresh folder. Skips
// when the content pack is not under the resource root.
class ContentPlacementTest : public testing_support::PackedContentFixture,
                             protected testing_support::RunningBattle {
protected:
    ContentPlacementTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}
    struct Tile {
        int column;
        int row;
    };

    void SetUp() override;
    void TearDown() override;

    // A battle started as `--battle level:difficulty` starts it, one frame in: answers the
    // controller the router holds.
    GameBLL* startBattle(int level, int difficulty);
    // The open build or upgrade popup on the map, or null.
    platform::Node* builderWindow() const;
    // The range circle of the map layer.
    platform::Sprite* rangeCircle() const;

    // The building tiles of the map's "build" layer, row by row.
    std::vector<Tile> buildingTiles() const;
    // The tile's rectangle and centre in map points.
    platform::Rect tileRect(Tile tile) const;
    platform::Point tileCentre(Tile tile) const;
    // Where the tile's centre is on the screen now.
    platform::Point screenOf(Tile tile) const;
    // The tower the controller keeps on that tile, or null.
    MyEntity* towerOn(Tile tile) const;

    // A tap through the touch dispatcher on the centre of a node's picture.
    void tapNode(const platform::Node* node);
    static platform::Point screenCentreOf(const platform::Node* node);
    // A slow drag by `offset` that ends at rest, so the map pans without a fling.
    void drag(platform::Point from, platform::Point offset);
    // Pans the map (by dragging it) until the tile's centre is near the middle of the screen.
    void bringIntoView(Tile tile);
    // Taps the tile, waits for the popup's pop-in and answers the popup that opened (null
    // when none did).
    platform::Node* openPopupOn(Tile tile);
    // Waits out the pop-in of an open popup.
    void waitForPopIn() { stepFrames(10); }

    // The files of every effect played so far.
    std::vector<std::string> effectFiles() const;
    // The no-money warnings on screen.
    int noMoneyWarnings() const;
};

} // namespace battle_test
