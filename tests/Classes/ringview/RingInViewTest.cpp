#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PlacementFixture.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/nextwave/EntryRing.h"
#include "Classes/nextwave/NextWavePanel.h"
#include "Classes/ringview/RingInView.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TowerObject.h"
#include "Classes/ui/KoUIController.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Sprite.h"

namespace ringview_test {
namespace {

using battle_test::ContentPlacementTest;

using platform::Point;
using platform::Rect;

const Rect kScreen(0, 0, 960, 640);

Rect onScreen(const platform::Node* node) {
    return node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox());
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() - 0.01f && b.getMinX() < a.getMaxX() - 0.01f &&
           a.getMinY() < b.getMaxY() - 0.01f && b.getMinY() < a.getMaxY() - 0.01f;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + ")-(" +
           std::to_string(int(r.getMaxX())) + "," + std::to_string(int(r.getMaxY())) + ")";
}

// Rings opened by taps on every level's building tiles, with the map at each corner of its
// pan limits so that every edge of the map and every HUD panel has tiles next to or under it.
class RingInViewTest : public ContentPlacementTest {
protected:
    // What the HUD covers: the live board, the speed and pause buttons, the tool bar, and the
    // start button, the look at the next wave and the entry ring while they show.
    std::vector<Rect> hudPanels() const {
        std::vector<Rect> panels = {
            onScreen(hud()->getLifeIcon()->getParent()), onScreen(hud()->getSpeedButton()),
            onScreen(hud()->getPauseButton()), onScreen(hud()->getToolMenu()->getParent())};
        for (const platform::Node* shown :
             {static_cast<const platform::Node*>(hud()->getStartButton()),
              static_cast<const platform::Node*>(hud()->getNextWavePanel()),
              static_cast<const platform::Node*>(hud()->getEntryRing())}) {
            if (shown->isVisible()) {
                panels.push_back(onScreen(shown));
            }
        }
        return panels;
    }
    // A ready tower of kind 1 on the tile, as a build leaves it once its countdown is over.
    void standTower(Tile tile) {
        MyEntity* tower = TowerObject::create();
        tower->setPosition(tileCentre(tile));
        tower->settileRect(tileRect(tile));
        tower->build();
        tower->buildComplete();
        map()->addChild(tower, GameBLL::kNewTowerZOrder, GameBLL::kNewTowerTag);
        game()->getmys()->addObject(tower);
    }
    // Holds the build ring's right-hand button until its statistics show, then lets go.
    void longPressRightButton() {
        auto* ring = dynamic_cast<PopBuilderLayer*>(builderWindow());
        ASSERT_NE(ring, nullptr);
        const Point at = screenCentreOf(ring->getTowerButton(2));
        press(at);
        stepSeconds(PopBuilderLayer::kLongPressSeconds + 0.35); // the press, then the slide
        release(at);
        ASSERT_EQ(ring->getStatisticsKind(), 2);
    }
    // Where a tap would press a HUD button instead of reaching the map.
    bool onAHudButton(Point at) const {
        std::vector<const platform::Node*> buttons = {
            hud()->getSpeedButton(), hud()->getPauseButton(), hud()->getStartButton()};
        for (const auto& tool : hud()->getToolMenu()->getChildren()) {
            buttons.push_back(tool.get());
        }
        for (const platform::Node* button : buttons) {
            if (button->isVisible() && onScreen(button).containsPoint(at)) {
                return true;
            }
        }
        return false;
    }
    platform::Node* frameOf(platform::Node* ring) const {
        if (auto* build = dynamic_cast<PopBuilderLayer*>(ring)) {
            return build->getFrame();
        }
        if (auto* upgrade = dynamic_cast<PopUpLayer*>(ring)) {
            return upgrade->getFrame();
        }
        return nullptr;
    }
    // The ring's buttons, labels and plates as drawn now.
    std::vector<Rect> ringParts(platform::Node* ring) const {
        std::vector<Rect> parts;
        std::vector<const platform::Node*> pending = {frameOf(ring)};
        while (!pending.empty()) {
            const platform::Node* node = pending.back();
            pending.pop_back();
            for (const auto& child : node->getChildren()) {
                if (!child->isVisible()) {
                    continue; // not drawn (the build ring's statistics until a long press)
                }
                // Buttons, labels and the plates the prices stand on.
                if (dynamic_cast<platform::MenuItem*>(child.get()) ||
                    dynamic_cast<platform::Sprite*>(child.get())) {
                    parts.push_back(onScreen(child.get()));
                }
                pending.push_back(child.get());
            }
        }
        return parts;
    }
    // Whether every button and label of the ring, grown by `margin`, lies on the screen and
    // clear of the HUD, with the map moved by `shift` from where it is (what the ring would be
    // without its slide).
    bool fits(platform::Node* ring, Point shift, float margin, std::string* why = nullptr) const {
        std::vector<Rect> panels = hudPanels();
        for (Rect part : ringParts(ring)) {
            part.origin = part.origin + shift - Point(margin, margin);
            part.size = platform::Size(part.size.width + 2 * margin, part.size.height + 2 * margin);
            if (!(part.getMinX() >= -0.01f && part.getMinY() >= -0.01f &&
                  part.getMaxX() <= 960.01f && part.getMaxY() <= 640.01f)) {
                if (why) {
                    *why = describe(part) + " leaves the screen";
                }
                return false;
            }
            for (const Rect& panel : panels) {
                if (overlaps(part, panel)) {
                    if (why) {
                        *why = describe(part) + " is under the HUD at " + describe(panel);
                    }
                    return false;
                }
            }
        }
        return true;
    }
    // The ring, opened on `tile` with the map at `before`, is centred on its tile, wholly on the
    // screen and clear of the HUD; the map moved only if the ring did not fit where it opened,
    // and only as far as that needed.
    void expectWhollyUsable(const std::string& where, Tile tile, Point before) {
        platform::Node* ring = builderWindow();
        ASSERT_NE(ring, nullptr) << where;
        ASSERT_GE(ringParts(ring).size(), 4u) << where;
        const Point centre =
            onScreen(frameOf(ring)).origin + Point(frameOf(ring)->getContentSize().width / 2,
                                                   frameOf(ring)->getContentSize().height / 2);
        EXPECT_NEAR(centre.x, screenOf(tile).x, 0.05f) << where << ": the ring is off its tile";
        EXPECT_NEAR(centre.y, screenOf(tile).y, 0.05f) << where << ": the ring is off its tile";
        // The ring keeps a few points from the screen's edges and the panels.
        const float margin = RingInView::kMargin;
        std::string why;
        EXPECT_TRUE(fits(ring, Point(), margin - 0.02f, &why)) << where << ": " << why;
        const Point slid = map()->getPosition() - before;
        if (fits(ring, before - map()->getPosition(), margin)) {
            EXPECT_EQ(slid, Point()) << where << ": the map moved for a ring that fitted";
        } else {
            // A point less of the slide would not do: it went only as far as needed.
            const float length = slid.length();
            const float less = std::min(length, 1.0f);
            EXPECT_FALSE(fits(ring, slid * (-less / length), margin))
                << where << ": the map moved too far: " << slid.x << "," << slid.y;
        }
    }
    // Once the ring is gone, the map is back within its pan limits.
    void expectWithinLimits(const std::string& where) {
        stepSeconds(0.3);
        Point at = map()->getPosition();
        float scale = map()->getScale();
        EXPECT_LE(at.x, 0.01f) << where;
        EXPECT_LE(at.y, 0.01f) << where;
        EXPECT_GE(at.x, 960 - scale * map()->getContentSize().width - 0.01f) << where;
        EXPECT_GE(at.y, 640 - scale * map()->getContentSize().height - 0.01f) << where;
    }
    // The four corners of the map's pan limits.
    std::vector<Point> cornerViews() const {
        const float far = -100000;
        return {Point(0, 0), Point(far, 0), Point(0, far), Point(far, far)};
    }
    void view(Point corner) { hud()->getNodeControl()->mapMoveTo(corner); }
};

// Every other building tile holds a tower, so that upgrade rings (with their statistics and
// targeting button) open on every edge too, and every build ring is also checked once its
// statistics have grown it.
TEST_F(RingInViewTest, EveryLevelsRingsOpenCentredAndTheMapMovesOnlyAsFarAsNeeded) {
    int rings = 0;
    int still = 0;
    for (int level = 1; level <= 12; ++level) {
        startBattle(level, 2);
        ASSERT_NE(map(), nullptr) << "level " << level;
        const std::vector<Tile> tiles = buildingTiles();
        for (std::size_t i = 1; i < tiles.size(); i += 2) {
            standTower(tiles[i]);
        }
        for (Point corner : cornerViews()) {
            view(corner);
            const Point placed = map()->getPosition();
            for (Tile tile : buildingTiles()) {
                view(corner);
                Point at = screenOf(tile);
                if (!kScreen.containsPoint(at) || onAHudButton(at)) {
                    continue;
                }
                const std::string where =
                    "level " + std::to_string(level) + " tile " + std::to_string(tile.column) +
                    "," + std::to_string(tile.row) + " view " + std::to_string(int(placed.x)) +
                    "," + std::to_string(int(placed.y));
                const Point before = map()->getPosition();
                tap(at);
                stepSeconds(0.35); // the pop-in and the slide
                expectWhollyUsable(where, tile, before);
                ++rings;
                still += map()->getPosition() == before ? 1 : 0;
                if (towerOn(tile)) {
                    ASSERT_NE(dynamic_cast<PopUpLayer*>(builderWindow()), nullptr);
                    game()->dismissBuilderWindow();
                    expectWithinLimits(where);
                    continue;
                }
                const Point opened = map()->getPosition();
                longPressRightButton();
                // The statistics stand inside the ring: showing them moves nothing.
                EXPECT_EQ(map()->getPosition(), opened) << where << " with statistics";
                game()->dismissBuilderWindow();
                expectWithinLimits(where);
            }
        }
    }
    EXPECT_GT(rings, 12 * 4 * 3) << "the views hold tiles";
    EXPECT_GT(still, 0) << "some rings fit where they open";
    std::printf("rings that opened without moving the map: %d of %d\n", still, rings);
}

TEST_F(RingInViewTest, AnUpgradeRingAtTheTopLeftAndARingOnAZoomedMapFitToo) {
    startBattle(2, 2);
    mapLayer()->setCurrMoney(10000);
    view(Point(0, -100000)); // the top left, under the live board
    Tile chosen{-1, -1};
    for (Tile tile : buildingTiles()) {
        Point at = screenOf(tile);
        if (kScreen.containsPoint(at) && !onAHudButton(at) && at.y > 400) {
            chosen = tile;
            break;
        }
    }
    ASSERT_GE(chosen.column, 0);
    tap(screenOf(chosen));
    stepSeconds(0.35);
    tapNode(dynamic_cast<PopBuilderLayer*>(builderWindow())->getTowerButton(1));
    ASSERT_NE(towerOn(chosen), nullptr);
    stepSeconds(2); // built
    view(Point(0, -100000));
    tap(screenOf(chosen));
    stepSeconds(0.35);
    ASSERT_NE(dynamic_cast<PopUpLayer*>(builderWindow()), nullptr);
    std::string why;
    EXPECT_TRUE(fits(builderWindow(), Point(), 0, &why)) << "upgrade ring: " << why;
    game()->dismissBuilderWindow();

    // At twice the size the ring keeps its size on the screen, so it still fits: a free tile
    // brought under the live board of a zoomed map.
    map()->setScale(2.0f);
    Tile free{-1, -1};
    for (Tile tile : buildingTiles()) {
        if (towerOn(tile)) {
            continue;
        }
        hud()->getNodeControl()->mapMoveTo(Point(150, 560) - tileCentre(tile) * 2.0f);
        Point at = screenOf(tile);
        if (kScreen.containsPoint(at) && !onAHudButton(at)) {
            free = tile;
            break;
        }
    }
    ASSERT_GE(free.column, 0);
    const Point before = map()->getPosition();
    tap(screenOf(free));
    stepSeconds(0.35);
    expectWhollyUsable("zoomed ring", free, before);
    platform::Node* button = dynamic_cast<PopBuilderLayer*>(builderWindow())->getTowerButton(1);
    EXPECT_NEAR(onScreen(button).size.width, button->getContentSize().width, 0.01f);
    // Its build button still builds on its own tile.
    tapNode(button);
    EXPECT_NE(towerOn(free), nullptr);
}

TEST_F(RingInViewTest, TheRingIsDrawnOverEveryUnitAndEffectOfTheMap) {
    startBattle(1, 2);
    mapLayer()->setCurrMoney(10000);
    tapNode(hud()->getStartButton());
    stepSeconds(6); // enemies walking
    Tile chosen{-1, -1};
    for (Tile tile : buildingTiles()) {
        Point at = screenOf(tile);
        if (kScreen.containsPoint(at) && !onAHudButton(at)) {
            chosen = tile;
            break;
        }
    }
    ASSERT_GE(chosen.column, 0);
    tap(screenOf(chosen));
    stepSeconds(0.35);
    tapNode(dynamic_cast<PopBuilderLayer*>(builderWindow())->getTowerButton(1));
    stepSeconds(3); // the tower fires, enemies die, range circle and effects come and go
    tap(screenOf(chosen));
    platform::Node* ring = builderWindow();
    ASSERT_NE(ring, nullptr);
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        ASSERT_EQ(map()->getChildren().back().get(), ring) << "frame " << frame;
    }
}

} // namespace
} // namespace ringview_test
