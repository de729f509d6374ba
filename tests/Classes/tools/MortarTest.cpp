/*
 * Drives the mortar's layer with simulated touches and exact frame counts, checking how it aims,
 * fires, kills and goes away. The expected geometry is worked out from the map's own transform: a
 * screen point is snapped to its tile, and the 256-point square around that tile is carried back
 * to the screen. Crosshair, marker and explosions are then compared with that square. Timings
 * count from the release that fires, so the steps within a test have to add up. One test swaps in
 * a recording renderer to read the lines a marker draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/map/MapBLL.h"
#include "Classes/tools/CannonKillLayer.h"
#include "Classes/tools/TouchPoint.h"
#include "ToolFixture.h"
#include "platform/armature/Armature.h"
#include "platform/core/RefPtr.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/scene/Director.h"

using platform::Color3B;
using platform::Point;

namespace tools_test {
namespace {

// Frames from the release: an explosion every 0.1 s, the kill with the second, the layer gone
// a second after the ninth.
constexpr int kFramesPerExplosion = 6;
constexpr int kKillFrame = 12;
// The ninth explosion comes at frame 9 * 6 = 54, and one more second of 60 frames makes 114.
constexpr int kRemovalFrame = 114;

// The tolerance absorbs the float rounding of points converted into the map's space and back.
void expectAt(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

std::vector<TouchPoint*> markersOn(platform::Node* layer) {
    std::vector<TouchPoint*> found;
    for (const auto& child : layer->getChildren()) {
        // The layer's children also include the crosshair and the explosions, so markers are
        // picked out by type.
        if (auto* marker = dynamic_cast<TouchPoint*>(child.get())) {
            found.push_back(marker);
        }
    }
    return found;
}

class MortarTest : public ToolTest {
protected:
    void TearDown() override {
        // A test may have given the Director a renderer that lived in its own body and is gone by
        // now, so the fixture's renderer is put back before the base class tears anything down.
        platform::Director::getInstance()->setRenderer(&renderer());
        ToolTest::TearDown();
    }

    // The centre, in map points, of the tile under a screen point, worked out from the map's
    // placement.
    Point tileCentreUnder(const Point& screen) const {
        // Going through the map's node space takes its pan and zoom into account. floor rounds
        // down for negative coordinates too, where a cast to int would pick the wrong tile. With a
        // tile of 64, local x 300 gives floor(4.69) * 64 + 32 = 288.
        Point local = map()->convertToNodeSpace(screen);
        return Point(std::floor(local.x / kTile) * kTile + kTile / 2,
                     std::floor(local.y / kTile) * kTile + kTile / 2);
    }
    // The kill square around that tile (its centre +- 128 map points) on the screen, where the
    // mortar's layer draws.
    platform::Rect squareOnScreen(const Point& screen) const {
        Point centre = tileCentreUnder(screen);
        // Both corners are converted, so the square grows with the map's zoom: 256 points wide at
        // scale 1 and 384 at scale 1.5.
        Point low = map()->convertToWorldSpace(centre - Point(128, 128));
        Point high = map()->convertToWorldSpace(centre + Point(128, 128));
        return platform::Rect(low, platform::Size(high.x - low.x, high.y - low.y));
    }
    static Point middleOf(const platform::Rect& square) {
        return Point(square.getMidX(), square.getMidY());
    }
    // Explosion i of a release over `square`: columns left to right, each from top to bottom,
    // on the square's edges and middle lines.
    static Point explosionOver(const platform::Rect& square, int i) {
        // Explosions lie half a side apart. The divisions are on whole numbers: i = 5 gives column
        // 1 and row 2, the middle of the bottom edge, and i = 4 is the centre of the square.
        float step = square.size.width / 2;
        return Point(square.getMinX() + float(i / 3) * step,
                     square.getMaxY() - float(i % 3) * step);
    }
};

TEST_F(MortarTest, TheCrosshairFollowsTheFingerAndTheMortarFiresWhereItIsLifted) {
    startBattle();
    // Forgets the sounds of the battle's start, so that the check for silence at the end covers
    // the mortar alone.
    audio().clear();
    // These references keep the layer and its crosshair alive after they leave their parents, so
    // the test can still ask them for a parent.
    platform::RefPtr<CannonKillLayer> mortar(addMortar());
    platform::RefPtr<platform::Armature> sight(mortar->getWindowNode());
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->getParent(), mortar.get());
    EXPECT_EQ(sight->getAnimation()->getCurrentMovementID(), "gunpaoji");
    // The crosshair starts in the middle of the 960 by 640 screen, before any touch.
    expectAt(sight->getPosition(), Point(480, 320));
    EXPECT_TRUE(capturedLog().contains("windowNode begin:480.000000,320.000000"));
    EXPECT_FALSE(mortar->getIsFired());

    press(Point(300, 200));
    TouchPoint* marker = CannonKillLayer::markerForTouch(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), mortar.get());
    EXPECT_EQ(marker->getContentSize(), platform::Size(960, 640));
    EXPECT_EQ(marker->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(marker->getTouchColor(), (Color3B{255, 255, 0}));
    expectAt(marker->getTouchPoint(), Point(300, 200));
    EXPECT_EQ(marker->getStrikeSquare(), squareOnScreen(Point(300, 200)));
    // The crosshair sits on the square it would strike, as wide as the square.
    expectAt(sight->getPosition(), middleOf(squareOnScreen(Point(300, 200))));
    EXPECT_NEAR(sight->getBoundingBox().size.width, 256, 256 * 0.15);

    moveTo(Point(350, 290)); // the next tile up
    expectAt(marker->getTouchPoint(), Point(350, 290));
    EXPECT_EQ(marker->getStrikeSquare(), squareOnScreen(Point(350, 290)));
    expectAt(sight->getPosition(), middleOf(squareOnScreen(Point(350, 290))));
    // The target keeps the finger's exact point; the crosshair and the square are what snap to the
    // tile.
    expectAt(mortar->getCurrExplosionPoint(), Point(350, 290));

    // Lifted at a different point from the last move, which shows that the release itself sets the
    // final target.
    release(Point(360, 270));
    EXPECT_TRUE(mortar->getIsFired());
    expectAt(mortar->getCurrExplosionPoint(), Point(360, 270));
    EXPECT_EQ(CannonKillLayer::markerForTouch(0), nullptr);
    EXPECT_TRUE(markersOn(mortar.get()).empty());
    EXPECT_EQ(sight->getParent(), nullptr) << "the crosshair goes at the release";
    EXPECT_EQ(mortar->getWindowNode(), nullptr);

    // Once fired the layer ignores every touch.
    press(Point(700, 500));
    moveTo(Point(710, 510));
    EXPECT_TRUE(markersOn(mortar.get()).empty());
    expectAt(mortar->getCurrExplosionPoint(), Point(360, 270));
    release(Point(710, 510));

    // Worked out from the point of the release, so the ignored touches at (700, 500) and (710,
    // 510) must not shift the explosions.
    const platform::Rect struck = squareOnScreen(Point(360, 270));
    for (int i = 0; i < CannonKillLayer::kExplosions; ++i) {
        // Five frames with no new explosion and then one that brings it pin explosion i to frame 6
        // * (i + 1): the first to frame 6, the ninth to 54.
        stepFrames(kFramesPerExplosion - 1);
        EXPECT_EQ(bombsOf(mortar.get()).size(), std::size_t(i)) << "before explosion " << i;
        stepFrames(1);
        std::vector<platform::Armature*> explosions = bombsOf(mortar.get());
        ASSERT_EQ(explosions.size(), std::size_t(i + 1));
        EXPECT_EQ(explosions[i]->getAnimation()->getCurrentMovementID(), "boobgun");
        expectAt(explosions[i]->getPosition(), explosionOver(struck, i));
    }
    // 114 - 54 - 1 = 59 frames lead to frame 113, where the layer must still be there; the next
    // step removes it.
    stepFrames(kRemovalFrame - 9 * kFramesPerExplosion - 1);
    EXPECT_EQ(mortar->getParent(), mapLayer());
    stepFrames(1);
    EXPECT_EQ(mortar->getParent(), nullptr);
    EXPECT_EQ(toolLayer<CannonKillLayer>(), nullptr);
    EXPECT_TRUE(audio().effectStarts().empty()) << "the mortar is silent";
}

TEST_F(MortarTest, ALiftWithoutMovingOrACancelFiresWhereTheFingerWentDown) {
    // Each pass starts a battle of its own. The plain pointer to the mortar is enough because it
    // is used within its own pass.
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
        startBattle();
        CannonKillLayer* mortar = addMortar();
        press(Point(123, 456));
        if (cancelled) {
            cancel(Point(123, 456));
        } else {
            release(Point(123, 456));
        }
        EXPECT_TRUE(mortar->getIsFired());
        expectAt(mortar->getCurrExplosionPoint(), Point(123, 456));
        EXPECT_EQ(CannonKillLayer::markerForTouch(0), nullptr);
        stepFrames(5 * kFramesPerExplosion);
        ASSERT_EQ(bombsOf(mortar).size(), 5u);
        // The fifth explosion is the one in the centre: i = 4 gives column 1 and row 1.
        expectAt(bombsOf(mortar)[4]->getPosition(), middleOf(squareOnScreen(Point(123, 456))));
    }
}

TEST_F(MortarTest, KillsEveryEnemyInTheSquareAroundTheTileUnderTheRelease) {
    struct Placement {
        const char* name;
        float scale;
        Point position; // none: where the battle put the map
        bool move;
    };
    // The first placement leaves the map alone, so its scale and position are not applied. The
    // second shows that the kill square is measured in map points, whatever the zoom.
    const Placement placements[] = {{"as the battle shows it", 1, {}, false},
                                    {"zoomed and panned", 2, {-500, -400}, true}};
    struct Offset {
        Point offset;
        bool dies;
    };
    // Offsets from the tile's centre in map points. The border counts as inside: 128 dies on
    // either axis and 128.5 survives. The last entry shows that being outside on one axis is
    // enough to live.
    const Offset offsets[] = {
        {{0, 0}, true},       {{128, 0}, true},      {{-128, 0}, true},
        {{0, 128}, true},     {{0, -128}, true},     {{128, -128}, true},
        {{128.5f, 0}, false}, {{0, -128.5f}, false}, {{-128, 128.5f}, false},
    };
    const Point release{500, 300};
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        startBattle("1-9-0");
        if (placement.move) {
            map()->setScale(placement.scale);
            map()->setPosition(placement.position);
        }
        game()->attack(1);
        std::vector<EnemyEntity*> wave = enemies();
        // Enemies and offsets are paired by index, so the wave must hold exactly nine.
        ASSERT_EQ(wave.size(), std::size(offsets));
        const Point centre = tileCentreUnder(release);
        for (std::size_t i = 0; i < wave.size(); ++i) {
            wave[i]->setPosition(centre + offsets[i].offset);
        }
        const Point mapAt = map()->getPosition();

        CannonKillLayer* mortar = addMortar();
        // The layer's own conversion has to agree with the centre this fixture works out
        // separately, or the offsets would be measured from the wrong place.
        expectAt(mortar->covertPointToTiledCoord(release), centre);
        tap(release);
        // Stops at frame 11, one before the second explosion. The tests take getIsCollision()
        // turning false as the sign of a death.
        stepFrames(kKillFrame - 1);
        for (EnemyEntity* enemy : wave) {
            EXPECT_TRUE(enemy->getIsCollision()) << "nobody dies before the second explosion";
        }
        stepFrames(1);
        for (std::size_t i = 0; i < wave.size(); ++i) {
            EXPECT_EQ(!wave[i]->getIsCollision(), offsets[i].dies)
                << "enemy at offset (" << offsets[i].offset.x << ", " << offsets[i].offset.y << ")";
        }
        EXPECT_TRUE(capturedLog().contains("currExplosionPoint:500.000000,300.000000"));
        // Neither the tap nor the shots may have moved the map.
        EXPECT_EQ(map()->getPosition(), mapAt);
    }
}

TEST_F(MortarTest, TheFirstFingerLiftedFiresAndTheOtherMarkerStaysUntilTheLayerGoes) {
    startBattle();
    platform::RefPtr<CannonKillLayer> mortar(addMortar());
    pressTwo(Point(200, 200), Point(600, 400));
    TouchPoint* first = CannonKillLayer::markerForTouch(0);
    // Held by reference because this marker is still examined after its layer has gone. The first
    // one is not followed again after its release, so a plain pointer will do.
    platform::RefPtr<TouchPoint> second(CannonKillLayer::markerForTouch(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(markersOn(mortar.get()).size(), 2u);
    // With two fingers down, the crosshair stands on the square of the second.
    expectAt(mortar->getWindowNode()->getPosition(), middleOf(squareOnScreen(Point(600, 400))));

    release(Point(220, 210), 0);
    EXPECT_TRUE(mortar->getIsFired());
    expectAt(mortar->getCurrExplosionPoint(), Point(220, 210));
    ASSERT_EQ(markersOn(mortar.get()).size(), 1u);
    EXPECT_EQ(markersOn(mortar.get())[0], second.get());
    moveTo(Point(650, 420), 1);
    expectAt(second->getTouchPoint(), Point(600, 400)); // touches are ignored once fired

    // Frame 113 after the first finger's release: the layer is one frame from going and still
    // holds the second marker.
    stepFrames(kRemovalFrame - 1);
    EXPECT_EQ(second->getParent(), mortar.get());
    EXPECT_EQ(CannonKillLayer::markerForTouch(1), second.get());
    stepFrames(1);
    EXPECT_EQ(mortar->getParent(), nullptr);
    // markerForTouch is static, so its entries are shared by all mortars. A layer that left its
    // entry behind would hand the next one a stale marker.
    EXPECT_EQ(CannonKillLayer::markerForTouch(1), nullptr)
        << "the next mortar does not inherit the marker";
    // Ends the touch that this test still holds down.
    release(Point(650, 420), 1);
}

TEST_F(MortarTest, AFingerAlreadyDownOnlyMovesTheCrosshairAndTheTarget) {
    startBattle();
    press(Point(500, 400));
    // The layer arrives after the press, so it makes no marker for this finger. The finger's later
    // move and release still reach it, and the release fires.
    CannonKillLayer* mortar = addMortar();
    moveTo(Point(400, 150));
    EXPECT_TRUE(markersOn(mortar).empty());
    EXPECT_EQ(CannonKillLayer::markerForTouch(0), nullptr);
    expectAt(mortar->getWindowNode()->getPosition(), middleOf(squareOnScreen(Point(400, 150))));
    release(Point(410, 160));
    EXPECT_TRUE(mortar->getIsFired());
    expectAt(mortar->getCurrExplosionPoint(), Point(410, 160));
}

// Colours repeat every five ids: 5 takes the colour of 0, 6 that of 1 and 9 that of 4.
TEST_F(MortarTest, EachFingerHasItsColourAndIdsBeyondTheFiveWrapAround) {
    const struct {
        int id;
        Color3B colour;
    } cases[] = {
        {0, {255, 255, 0}}, {1, {0, 0, 255}},   {2, {0, 255, 0}}, {3, {255, 0, 0}},
        {4, {255, 0, 255}}, {5, {255, 255, 0}}, {6, {0, 0, 255}}, {9, {255, 0, 255}},
    };
    startBattle();
    CannonKillLayer* mortar = addMortar();
    for (const auto& c : cases) {
        press(Point(100 + 50 * c.id, 300), c.id);
        TouchPoint* marker = CannonKillLayer::markerForTouch(c.id);
        ASSERT_NE(marker, nullptr) << "id " << c.id;
        EXPECT_EQ(marker->getTouchColor(), c.colour) << "id " << c.id;
        EXPECT_EQ(marker->getParent(), mortar);
    }
    // No finger was lifted in the loop, so every id still has its marker. Ids that share a colour,
    // such as 0 and 5, do not share a marker.
    EXPECT_EQ(markersOn(mortar).size(), std::size(cases));
}

TEST_F(MortarTest, ATouchRestartedWithoutAnEndLeavesOneMarker) {
    startBattle();
    CannonKillLayer* mortar = addMortar();
    press(Point(300, 300));
    // Same finger id with no release between. The new marker has to replace the old one on the
    // layer as well as in the lookup, and the restart must not count as a lift that fires.
    press(Point(600, 200));
    ASSERT_EQ(markersOn(mortar).size(), 1u);
    EXPECT_EQ(markersOn(mortar)[0], CannonKillLayer::markerForTouch(0));
    expectAt(markersOn(mortar)[0]->getTouchPoint(), Point(600, 200));
    EXPECT_FALSE(mortar->getIsFired());
}

// Writes down the lines and points a frame draws.
class PenRecorder : public platform::HeadlessRenderer {
public:
    struct Line {
        Point a, b;
        platform::Color4B colour;
        float width;
    };
    struct Dot {
        Point at;
        platform::Color4B colour;
        float size;
    };
    void beginFrame(platform::Color4B clear) override {
        // Emptied at the start of each frame, so the lists hold what the latest frame drew and not
        // a running total.
        lines.clear();
        dots.clear();
        HeadlessRenderer::beginFrame(clear);
    }
    void drawLine(Point a, Point b, platform::Color4B colour, float width) override {
        lines.push_back({a, b, colour, width});
    }
    void drawPoint(Point p, platform::Color4B colour, float size) override {
        dots.push_back({p, colour, size});
    }
    std::vector<Line> lines;
    std::vector<Dot> dots;
};

TEST_F(MortarTest, AMarkerOutlinesTheStruckSquareWithACrossAndDotsTheFinger) {
    startBattle();
    addMortar();
    PenRecorder pen;
    platform::Director::getInstance()->setRenderer(&pen);
    // Finger 3 is used for its red marker, the colour the lines and the dot are checked against.
    press(Point(300, 200), 3);
    const platform::Rect square = squareOnScreen(Point(300, 200));
    // Pixels: y down from the top of the 640-pixel frame.
    const float left = square.getMinX(), right = square.getMaxX();
    // Flipping y swaps the order of the edges: the top of the square has the larger design y but
    // the smaller pixel y.
    const float top = 640 - square.getMaxY(), bottom = 640 - square.getMinY();
    const float middleX = square.getMidX(), middleY = 640 - square.getMidY();
    struct Segment {
        Point a, b;
    };
    // Listed in the order they must be drawn: the outline from the bottom left corner round to
    // itself, then the horizontal and the vertical line of the cross.
    const Segment expected[] = {
        {{left, bottom}, {right, bottom}},   {{right, bottom}, {right, top}},
        {{right, top}, {left, top}},         {{left, top}, {left, bottom}},
        {{left, middleY}, {right, middleY}}, {{middleX, bottom}, {middleX, top}},
    };
    // The second frame must show the same six lines and one dot: a marker is drawn again each
    // frame, without piling up.
    for (int frame = 0; frame < 2; ++frame) {
        stepFrames(1);
        const platform::Color4B red{255, 0, 0, 255};
        ASSERT_EQ(pen.lines.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            expectAt(pen.lines[i].a, expected[i].a);
            expectAt(pen.lines[i].b, expected[i].b);
            EXPECT_EQ(pen.lines[i].colour, red);
            EXPECT_FLOAT_EQ(pen.lines[i].width, TouchPoint::kLineWidth);
            // Nothing reaches across the screen any more: the lines stay on the square.
            EXPECT_LE(std::fabs(pen.lines[i].b.x - pen.lines[i].a.x), 256.01f);
        }
        ASSERT_EQ(pen.dots.size(), 1u);
        // The dot sits on the finger and not on the snapped centre: design (300, 200) is pixel
        // (300, 640 - 200 = 440).
        expectAt(pen.dots[0].at, Point(300, 440));
        EXPECT_EQ(pen.dots[0].colour, red);
        EXPECT_FLOAT_EQ(pen.dots[0].size, TouchPoint::kDotSize);
    }
    release(Point(300, 200), 3);
    // The release takes the marker off the layer, so the next frame has nothing for the pen to
    // record.
    stepFrames(1);
    EXPECT_TRUE(pen.lines.empty());
    EXPECT_TRUE(pen.dots.empty());
}

TEST_F(MortarTest, OneFingerDragsAimWithoutPanningTheMapAndAPinchStillZooms) {
    startBattle();
    CannonKillLayer* mortar = addMortar();
    const Point mapAt = map()->getPosition();
    press(Point(600, 300));
    moveTo(Point(500, 280));
    moveTo(Point(400, 260));
    stepFrames(5);
    EXPECT_EQ(map()->getPosition(), mapAt) << "the crosshair moved, not the map";
    // A second finger pinches, as it always does.
    pressTwo(Point(300, 300), Point(500, 300));
    // The fingers go from 200 points apart to 300, which must zoom the map in without firing the
    // mortar.
    moveTwo(Point(250, 300), Point(550, 300));
    EXPECT_GT(map()->getScale(), 1.0f);
    EXPECT_FALSE(mortar->getIsFired());
    releaseTwo(Point(250, 300), Point(550, 300));
    EXPECT_TRUE(mortar->getIsFired());
    expectAt(mortar->getCurrExplosionPoint(), Point(550, 300));

    // Once the mortar has gone, drags pan the map again.
    press(Point(600, 300));
    moveTo(Point(650, 300));
    // This finger stays down while the mortar runs out its 114 frames, so the drag begins with the
    // layer still there and ends after it has gone.
    stepFrames(kRemovalFrame);
    EXPECT_EQ(toolLayer<CannonKillLayer>(), nullptr);
    release(Point(650, 300));
    stepFrames(30);
    // Read after the earlier drag has been lifted and 30 frames have passed, as the starting point
    // for the fresh drag below.
    const Point firedAt = map()->getPosition();
    press(Point(600, 300));
    moveTo(Point(500, 250));
    release(Point(500, 250));
    stepFrames(30);
    EXPECT_NE(map()->getPosition(), firedAt);
}

TEST_F(MortarTest, OnAPannedAndZoomedMapTheExplosionsFallOnTheMarkedSquare) {
    startBattle("1-9-0");
    map()->setScale(1.5f);
    map()->setPosition(Point(-300, -200));
    game()->attack(1);
    std::vector<EnemyEntity*> wave = enemies();
    const Point release{520, 310};
    const platform::Rect square = squareOnScreen(release);
    // At scale 1.5 the square is 384 points wide on the screen.
    EXPECT_NEAR(square.size.width, 256 * 1.5f, 1e-3);
    // Enemies just inside each corner of the square and just outside its edges.
    const Point inside = Point(1, 1);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // Odd i goes right and even i left; of each four, the first two go to the top. So 0 to 3
        // are the top left, top right, bottom left and bottom right corners, each one screen point
        // inside.
        Point corner(i % 2 ? square.getMaxX() - inside.x : square.getMinX() + inside.x,
                     i % 4 < 2 ? square.getMaxY() - inside.y : square.getMinY() + inside.y);
        Point outside(i % 2 ? square.getMaxX() + 2 : square.getMinX() - 2, square.getMidY());
        // From the fifth enemy on, they stand two screen points beyond the left or right edge.
        // Enemies are placed in map points, where two screen points at this zoom are about 1.33.
        wave[i]->setPosition(map()->convertToNodeSpace(i < 4 ? corner : outside));
    }
    CannonKillLayer* mortar = addMortar();
    press(release);
    TouchPoint* marker = CannonKillLayer::markerForTouch(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getStrikeSquare(), square);
    // The local point named release hides the fixture's method of the same name, hence the this->.
    this->release(release);
    // Nine explosions at six frames each: 54 frames, which also takes in the kill at frame 12.
    stepFrames(CannonKillLayer::kExplosions * kFramesPerExplosion);
    std::vector<platform::Armature*> explosions = bombsOf(mortar);
    ASSERT_EQ(explosions.size(), std::size_t(CannonKillLayer::kExplosions));
    for (int i = 0; i < CannonKillLayer::kExplosions; ++i) {
        expectAt(explosions[i]->getPosition(), explosionOver(square, i));
        // The explosions are drawn at the map's zoom, so they keep their size relative to the
        // square.
        EXPECT_FLOAT_EQ(explosions[i]->getScale(), 1.5f);
    }
    for (std::size_t i = 0; i < wave.size(); ++i) {
        EXPECT_EQ(!wave[i]->getIsCollision(), i < 4) << "enemy " << i;
    }
}

TEST_F(MortarTest, PausingTheBattleFreezesAimedAndFiredMortars) {
    startBattle("1-1-0");
    game()->attack(1);
    // at() throws on an empty wave, where [] would be undefined behaviour.
    EnemyEntity* enemy = enemies().at(0);
    const Point release{480, 320};
    CannonKillLayer* mortar = addMortar();
    stepFrames(5);
    game()->setGamePause(true);
    // Remembered to show that the crosshair's animation stands still through 60 frames of pause.
    const float sightFrame = mortar->getWindowNode()->getAnimation()->getCurrentFrame();
    stepFrames(60);
    EXPECT_FLOAT_EQ(mortar->getWindowNode()->getAnimation()->getCurrentFrame(), sightFrame);

    // Aiming still works while paused; the shots wait for the resume.
    enemy->setPosition(mortar->covertPointToTiledCoord(release));
    tap(release);
    EXPECT_TRUE(mortar->getIsFired());
    // Far more than the 114 frames a fired mortar lasts, so a timer that ran on during the pause
    // would show as explosions, a death or a missing layer.
    stepFrames(600);
    EXPECT_TRUE(bombsOf(mortar).empty());
    EXPECT_TRUE(enemy->getIsCollision());
    EXPECT_EQ(mortar->getParent(), mapLayer());

    game()->setGamePause(false);
    // The count starts at the resume, as if the mortar had just been released: frame 12 brings the
    // second explosion and the kill.
    stepFrames(kKillFrame);
    EXPECT_EQ(bombsOf(mortar).size(), 2u);
    EXPECT_FALSE(enemy->getIsCollision());
    // The other 102 of the 114 frames, after which the layer must be gone.
    stepFrames(kRemovalFrame - kKillFrame);
    EXPECT_EQ(toolLayer<CannonKillLayer>(), nullptr);
}

} // namespace
} // namespace tools_test
