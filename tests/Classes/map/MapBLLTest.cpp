/*
 * Tests how the shared MapBLL turns a tiled map into tiles, paths, spawn points and building
 * places. Each map is drawn as strings, written out as a TMX file, loaded, added to a running
 * scene and then handed to MapBLL, whose answers the tests compare with coordinates worked out by
 * hand. Tile rows count from the top while points count upward from the bottom, so most expected
 * values flip y.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/map/KoLayout.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "harness/DirectorFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

// A map drawn as text, one string per row from the top: 'R' route, 'B' building place.
std::string tmx(const std::vector<std::string>& rows, bool withBuild = true) {
    // The first row sets the width for all of them, so rows must be equally long; a shorter one
    // would be read past its end.
    int width = static_cast<int>(rows[0].size());
    int height = static_cast<int>(rows.size());
    auto layer = [&](const char* name, char mark) {
        std::ostringstream out;
        out << " <layer name=\"" << name << "\" width=\"" << width << "\" height=\"" << height
            << "\">\n  <data encoding=\"csv\">\n";
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                // Tile 1 is the only one in the tileset and 0 means an empty cell. The last cell
                // gets no comma, since one would announce a further value.
                out << (rows[r][c] == mark ? 1 : 0)
                    << (r == height - 1 && c == width - 1 ? "" : ",");
            }
            out << "\n";
        }
        out << "  </data>\n </layer>\n";
        return out.str();
    };
    std::ostringstream map;
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" "
           "orientation=\"orthogonal\" width=\""
        << width << "\" height=\"" << height
        << "\" tilewidth=\"128\" tileheight=\"128\">\n"
           " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"128\" tileheight=\"128\">\n"
           "  <image source=\"tiles.png\" width=\"128\" height=\"128\"/>\n </tileset>\n"
        << layer("route", 'R') << (withBuild ? layer("build", 'B') : "") << "</map>\n";
    return map.str();
}

// The route fills row 3. Building places are columns 2 to 9 of row 1, and columns 2, 3, 8 and 9 of
// row 5. With 8 rows, row r starts at y = (7 - r) * 128, so the route lies between 512 and 640.
const std::vector<std::string> kTwelveByEight = {"............", "..BBBBBBBB..", "............",
                                                 "RRRRRRRRRRRR", "............", "..BB....BB..",
                                                 "............", "............"};

class MapBLLTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::FileUtils::shared().setResourceRoot(data_.folder());
        scene_ = runEmptyScene();
    }
    void TearDown() override {
        // The shared MapBLL outlives the test, so it has to let go of the map before the fixture
        // takes the scene down.
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        DirectorFixture::TearDown();
    }
    // Writes the same file name each time, replacing any earlier map. The map joins the scene
    // before MapBLL gets it, because touches are given in the space of the map's parent.
    platform::TMXTiledMap* load(const std::vector<std::string>& rows, bool withBuild = true) {
        data_.write("map.tmx", tmx(rows, withBuild));
        platform::TMXTiledMap* map = platform::TMXTiledMap::create(data_.file("map.tmx"));
        EXPECT_NE(map, nullptr);
        scene_->addChild(map);
        MapBLL::sharedMapBLL()->settileMap(map);
        return map;
    }

    testing_support::TempDir data_;
    platform::Scene* scene_ = nullptr;
};

} // namespace

TEST_F(MapBLLTest, TileIndexCountsRowsFromTheTopAndTruncatesTowardZero) {
    // Ten rows make the last row 9, and the expected rows equal 9 minus y / 128 cut toward zero.
    // For y = 1270 that is 9 - 9 = 0; for y = -60 the quotient -0.47 becomes 0, which leaves the
    // bottom row 9.
    load(std::vector<std::string>(10, std::string(10, 'R')));
    platform::TMXLayer* layer = MapBLL::sharedMapBLL()->defaultMapLayer();
    struct Case {
        Point point;
        Point tile;
    };
    for (Case c : {Case{{130, 1270}, {1, 0}},
                   {{130, 10}, {1, 9}},
                   {{-60, 300}, {0, 7}},    // a little left of the map: column 0
                   {{300, -60}, {2, 9}}}) { // a little below: the bottom row
        EXPECT_EQ(MapHelper::tileIndex(layer, 128, c.point), c.tile)
            << c.point.x << "," << c.point.y;
    }
}

TEST_F(MapBLLTest, PathRunsFromStartCentreToEndCentreOneTileApart) {
    load(kTwelveByEight);
    // The search itself answers from end to start; here the points must run from start to end, the
    // way they are walked. Row 3 of 8 has its centre at 4 * 128 + 64 = 576.
    platform::PointArray* path = MapBLL::sharedMapBLL()->readMapPath(Point(0, 3), Point(11, 3));
    ASSERT_EQ(path->count(), 12u);
    EXPECT_EQ(path->pointAtIndex(0), Point(64, 4 * 128 + 64));
    EXPECT_EQ(path->pointAtIndex(11), Point(11 * 128 + 64, 4 * 128 + 64));
    for (std::size_t i = 1; i < path->count(); ++i) {
        EXPECT_EQ(path->pointAtIndex(i) - path->pointAtIndex(i - 1), Point(128, 0));
    }
    // Start equal to end: one point, even on a blocked tile.
    EXPECT_EQ(MapBLL::sharedMapBLL()->readMapPath(Point(5, 6), Point(5, 6))->count(), 1u);
    // No way through: empty.
    EXPECT_EQ(MapBLL::sharedMapBLL()->readMapPath(Point(0, 3), Point(5, 6))->count(), 0u);
}

TEST_F(MapBLLTest, EdgesAndMoveBeginPoints) {
    load(kTwelveByEight);
    MapBLL* map = MapBLL::sharedMapBLL();
    struct Case {
        Point tile;
        int direction;
        Point begin;
    };
    // Directions are 1 top, 2 bottom, 3 left and 4 right, and the begin point lies one tile
    // outside that edge: for (0, 3), x is 64 - 128 = -64. An inner tile also answers 1, so a 1
    // alone does not prove that a tile is on the top edge.
    for (Case c : {Case{{0, 3}, 3, {64 - 128, 4 * 128 + 64}},
                   {{11, 3}, 4, {11 * 128 + 64 + 128, 4 * 128 + 64}},
                   {{4, 0}, 1, {4 * 128 + 64, 7 * 128 + 64 + 128}},
                   {{4, 7}, 2, {4 * 128 + 64, 64 - 128}},
                   {{0, 0}, 1, {64, 7 * 128 + 64 + 128}}, // corners count as top or bottom
                   {{11, 7}, 2, {11 * 128 + 64, 64 - 128}},
                   {{5, 4}, 1, {5 * 128 + 64, 3 * 128 + 64}}}) { // inside: its own centre
        EXPECT_EQ(map->getPathDirection(c.tile), c.direction) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(map->getMoveBeginPointAtTileIndex(c.tile), c.begin)
            << c.tile.x << "," << c.tile.y;
    }
}

TEST_F(MapBLLTest, BuildingPlacesUnderTouches) {
    platform::TMXTiledMap* tiled = load(kTwelveByEight);
    tiled->setPosition(-200, -100); // panned: touches are in the map's parent's space
    MapBLL* map = MapBLL::sharedMapBLL();
    Point onPlace(2 * 128 + 10 - 200, 6 * 128 + 10 - 100); // tile (2, 1)
    // The touch is at (66, 678). Taking off the map's offset gives (266, 778), which is column 2
    // and, counted from the bottom, row 6, so the rectangle starts at (256, 768).
    platform::Rect rect = map->getUnitRectOfBuildLayer(onPlace);
    EXPECT_EQ(rect, platform::Rect(256, 768, 128, 128));
    EXPECT_TRUE(map->isBuild(rect));
    // The centre is 256 + 64 and 768 + 64: like the rectangle, it is in the map's own space,
    // without the panning.
    EXPECT_EQ(map->getTiledCenterInMapBuildLayeAt(onPlace), Point(320, 832));
    // Column 0 of that row is empty: a rectangle is still returned, and it is isBuild that turns
    // it down.
    EXPECT_FALSE(map->isBuild(map->getUnitRectOfBuildLayer(Point(10 - 200, 6 * 128 + 10 - 100))));
    // A rectangle whose middle is off the layer is no building place.
    EXPECT_FALSE(map->isBuild(platform::Rect(12 * 128, 0, 128, 128)));
    // A touch less than a tile left of the map is judged by column 0.
    EXPECT_EQ(map->getUnitRectOfBuildLayer(Point(-60 - 200, 6 * 128 + 10 - 100)).origin,
              Point(0, 768));
}

TEST_F(MapBLLTest, DoubleDensityUsesHalfSizedTiles) {
    // The factor is set before the map loads, so that the map and tileSize are measured alike: 128
    // / 2 = 64.
    platform::Director::getInstance()->setContentScaleFactor(2);
    load(kTwelveByEight);
    EXPECT_EQ(MapBLL::tileSize(), 64.0f);
    platform::PointArray* path = MapBLL::sharedMapBLL()->readMapPath(Point(0, 3), Point(11, 3));
    ASSERT_EQ(path->count(), 12u);
    EXPECT_EQ(path->pointAtIndex(0), Point(32, 4 * 64 + 32));
    platform::TMXLayer* layer = MapBLL::sharedMapBLL()->defaultMapLayer();
    // 65 / 64 gives column 1; 500 / 64 gives 7 from the bottom, which is row 0 of 8.
    EXPECT_EQ(MapHelper::tileIndex(layer, 64, Point(65, 500)), Point(1, 0));
}

TEST_F(MapBLLTest, MissingBuildLayerIsReportedAndBuildsNothing) {
    load(kTwelveByEight, false);
    MapBLL* map = MapBLL::sharedMapBLL();
    EXPECT_FALSE(map->isBuild(platform::Rect(256, 768, 128, 128)));
    // The missing layer is reported as an assertion in the log, and the call still returns false
    // rather than ending the program.
    EXPECT_EQ(capturedLog().assertions().front(), "build layer not NULL");
    EXPECT_EQ(map->readMapPath(Point(0, 3), Point(11, 3))->count(), 12u); // the route still works
}

TEST(KoLayout, PointsAtFractionsOfTheScreenAndOfANode) {
    // Fractions are taken of a 960 by 640 screen: half the width is 480 and a quarter of the
    // height 160. KoPointRateMake does the same with the node's content size.
    EXPECT_EQ(KoPointMake(0, 0), Point(0, 0));
    EXPECT_EQ(KoPointMake(0.5f, 0.25f), Point(480, 160));
    platform::Node* node = platform::Node::create();
    node->setContentSize(platform::Size(200, 100));
    EXPECT_EQ(KoPointRateMake(node, 1, 1), Point(200, 100));
    EXPECT_EQ(KoPointRateMake(node, 0.5f, 0.2f), Point(100, 20));
}
