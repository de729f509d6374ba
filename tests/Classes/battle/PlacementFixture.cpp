/*
 * Plays battles on the content pack by touch, and records what a popup answers and which touches
 * pass it to the layers beneath. Tests speak in tiles: a tile becomes a centre in map points, then
 * a point on the screen at the map's present place, and that is what gets tapped or dragged. Apart
 * from the touch and sound helpers, the methods need a battle started by startBattle(), since they
 * go through map(), game() or mapLayer().
 */
#include "PlacementFixture.h"

#include <algorithm>
#include <cmath>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Array.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Sprite.h"

namespace battle_test {

using platform::Point;

namespace {
// Borrowed from the fixture between SetUp() and TearDown(). It stays null in a skipped test, and
// effectFiles() then answers an empty list.
platform::RecordingAudioBackend* recording = nullptr;
} // namespace

// Every call adds to all three lists, so one index describes one answer. A sender that is not a
// node is noted as null with tag 0. The tag is read before the removal, which may destroy the
// popup.
void PopupAnswers::answer(platform::Ref* popup, int event) {
    auto* node = dynamic_cast<platform::Node*>(popup);
    popups.push_back(node);
    tags.push_back(node ? node->getTag() : 0);
    events.push_back(event);
    if (node && removeAnsweredPopup) {
        node->removeFromParent();
    }
}

// Touch is enabled last, when the mode, the swallowing and the priority are already set. Without
// swallowing, the layers further down still get the touch that this probe counts.
TouchProbe* TouchProbe::createSingle(int priority) {
    TouchProbe* probe = platform::createWithInit<TouchProbe>();
    probe->setTouchMode(platform::TouchMode::OneByOne);
    probe->setSwallowsTouches(false);
    probe->setTouchPriority(priority);
    probe->setTouchEnabled(true);
    return probe;
}

TouchProbe* TouchProbe::createMulti(int priority) {
    TouchProbe* probe = platform::createWithInit<TouchProbe>();
    probe->setTouchMode(platform::TouchMode::AllAtOnce);
    probe->setTouchPriority(priority);
    probe->setTouchEnabled(true);
    return probe;
}

// Claiming the touch is what makes its end arrive here too; answering false would leave `ended` at
// 0.
bool TouchProbe::touchBegan(platform::Touch* /*touch*/) {
    ++began;
    return true;
}

void TouchProbe::touchEnded(platform::Touch* /*touch*/) {
    ++ended;
}

// Counts reports, not fingers: two touches that arrive in one set add 1.
void TouchProbe::touchesBegan(const std::vector<platform::Touch*>& /*touches*/) {
    ++began;
}

void TouchProbe::touchesMoved(const std::vector<platform::Touch*>& /*touches*/) {
    ++moved;
}

void TouchProbe::touchesEnded(const std::vector<platform::Touch*>& /*touches*/) {
    ++ended;
}

void ContentPlacementTest::SetUp() {
    PackedContentFixture::SetUp();
    addWorldMapScreens(*KoSystem::sharedKoSystem());
    if (!IsSkipped()) {
        recording = &audio();
    }
}

void ContentPlacementTest::TearDown() {
    PackedContentFixture::TearDown();
    recording = nullptr;
}

GameBLL* ContentPlacementTest::startBattle(int level, int difficulty) {
    startBattleQuickly(level, difficulty);
    // One frame is run before the controller is asked for, so the battle has had its first step.
    stepFrames(1);
    return game();
}

platform::Node* ContentPlacementTest::builderWindow() const {
    return map()->getChildByTag(GameBLL::kBuilderWindowTag);
}

platform::Sprite* ContentPlacementTest::rangeCircle() const {
    return dynamic_cast<platform::Sprite*>(map()->getChildByTag(GameLayer::kRangeCircleTag));
}

std::vector<ContentPlacementTest::Tile> ContentPlacementTest::buildingTiles() const {
    std::vector<Tile> tiles;
    platform::TMXLayer* build = map()->layerNamed("build");
    if (!build) {
        return tiles;
    }
    platform::Size size = build->getLayerSize();
    for (int row = 0; row < static_cast<int>(size.height); ++row) {
        for (int column = 0; column < static_cast<int>(size.width); ++column) {
            // In a tiled map a GID of 0 marks an empty cell, so whatever else stands in this layer
            // is a building tile.
            if (build->tileGIDAt(Point(column, row)) != 0) {
                tiles.push_back({column, row});
            }
        }
    }
    return tiles;
}

// Half a side is taken from the centre on both axes: with a tile size of 64, a centre at (96, 96)
// would give the corner (64, 64).
platform::Rect ContentPlacementTest::tileRect(Tile tile) const {
    const float ts = MapBLL::tileSize();
    Point centre = tileCentre(tile);
    return platform::Rect(centre.x - ts / 2, centre.y - ts / 2, ts, ts);
}

Point ContentPlacementTest::tileCentre(Tile tile) const {
    return MapHelper::centerPositionAt(map()->layerNamed("build"), Point(tile.column, tile.row),
                                       MapBLL::tileSize());
}

// Holds only while the map stays where it is, so ask again after a pan.
Point ContentPlacementTest::screenOf(Tile tile) const {
    return map()->convertToWorldSpace(tileCentre(tile));
}

MyEntity* ContentPlacementTest::towerOn(Tile tile) const {
    return game()->alreadybuildMyEntity(tileRect(tile));
}

// Half the content size is the middle in the node's own coordinates, whatever its anchor; the
// conversion then takes in the scale and place of the node and its parents.
Point ContentPlacementTest::screenCentreOf(const platform::Node* node) {
    platform::Size size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

void ContentPlacementTest::tapNode(const platform::Node* node) {
    tap(screenCentreOf(node));
}

void ContentPlacementTest::drag(Point from, Point offset) {
    constexpr int kSteps = 10;
    press(from);
    // Ten equal steps, one frame each: an offset of 100 points moves 10 a frame. The cast matters,
    // as whole-number division would give 0 for every step but the last.
    for (int i = 1; i <= kSteps; ++i) {
        moveTo(from + offset * (static_cast<float>(i) / kSteps));
        stepFrames(1);
    }
    // A last report where the finger already is: the release carries no movement to fling.
    moveTo(from + offset);
    release(from + offset);
    stepFrames(1);
}

// Drags by what is missing to the middle: a tile at (700, 320) gives an offset of (-220, 0). Less
// than 100 points off on both axes is near enough. The tries are limited to four because a tile at
// the map's border may never get that close; the method then returns with the tile where it is.
void ContentPlacementTest::bringIntoView(Tile tile) {
    const Point middle(480, 320);
    for (int attempt = 0; attempt < 4; ++attempt) {
        Point offset = middle - screenOf(tile);
        if (std::fabs(offset.x) < 100 && std::fabs(offset.y) < 100) {
            return;
        }
        drag(middle, offset);
    }
}

// The tile must already be on the screen for the tap to hit it, so bringIntoView() comes first for
// one that is not.
platform::Node* ContentPlacementTest::openPopupOn(Tile tile) {
    tap(screenOf(tile));
    waitForPopIn();
    return builderWindow();
}

std::vector<std::string> ContentPlacementTest::effectFiles() const {
    std::vector<std::string> files;
    if (recording) {
        for (const auto& start : recording->effectStarts()) {
            files.push_back(start.file);
        }
    }
    return files;
}

// Warnings are recognised by their z-order alone, so another child of the map layer with the same
// z-order would be counted too.
int ContentPlacementTest::noMoneyWarnings() const {
    const auto& children = mapLayer()->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& child) {
        return child->getZOrder() == GameLayer::kNoMoneyZOrder;
    }));
}

} // namespace battle_test
