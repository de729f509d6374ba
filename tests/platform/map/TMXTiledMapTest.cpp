/*
 * Loads small Tiled maps written at run time into a temporary folder and checks what the loaded
 * map answers and what it draws. The fixture points the shared resource root at that folder and
 * writes the tileset picture; each test adds its map text, creates the map, and either queries its
 * layers or puts it in a scene and runs one turn of the Director's main loop. Drawing is judged in
 * two ways: HeadlessRenderer counts triangles, while OffscreenRenderer gives back pixels. The
 * Director, file, texture and autorelease singletons are shared by the whole process, so set-up
 * and tear-down must bring them back to a known state around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "TmxFixtures.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PictureSet.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

using platform::Point;
using platform::TMXTiledMap;
using namespace tmx_fixtures;

namespace {

// Writes a PNG of `tile` x `tile` pixels per tile, `across` tiles wide, one row. Each tile's
// quadrants are red (top left), green (top right), blue (bottom left) and white.
void writeQuadrantTileset(const std::string& path, int tile, int across) {
    // Four different quadrant colours make every flip and quarter turn of a tile tell itself apart
    // from the others; a plain tile would look the same in all of them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, tile * across, tile, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile * across; ++x) {
            // The remainder restarts the pattern for each tile: with 16-pixel tiles, x = 24 is
            // pixel 8 of the second tile and so falls in its right half.
            bool right = (x % tile) >= tile / 2;
            bool bottom = y >= tile / 2;
            Uint32 colour = !bottom ? (right ? SDL_MapRGBA(surface->format, 0, 255, 0, 255)
                                             : SDL_MapRGBA(surface->format, 255, 0, 0, 255))
                                    : (right ? SDL_MapRGBA(surface->format, 255, 255, 255, 255)
                                             : SDL_MapRGBA(surface->format, 0, 0, 255, 255));
            // The pitch counts bytes and may include padding at the end of a row, so the row start
            // comes from pitch / 4 (four bytes a pixel) and not from the width.
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = colour;
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// The alpha of `colour` is ignored: the picture is written fully opaque, so a probe reads the
// tile's own colour with nothing blended in.
void writeSolidPicture(const std::string& path, int width, int height, SDL_Color colour) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// googletest builds a new fixture object for each test, so every test gets its own temporary
// folder and no map or picture file carries over.
class TMXTiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the root is replaced, as TearDown has to put this value back for the tests
        // that run later in the same process.
        previousRoot = platform::FileUtils::shared().getResourceRoot();
        platform::FileUtils::shared().setResourceRoot(root.folder());
        // The folder must exist before the picture is saved, since IMG_SavePNG does not create
        // folders.
        std::filesystem::create_directories(root.path() / "data/maps");
        writeQuadrantTileset(root.file("data/maps/tiles.png"), 128, 2);
        platform::Director::getInstance()->reset();
    }
    void TearDown() override {
        // The Director is reset first, then the autorelease pool is drained, and the texture cache
        // is emptied after both. The resource root goes back last, once the test's objects have
        // been dealt with.
        platform::Director::getInstance()->reset();
        platform::AutoreleasePool::shared().drain();
        platform::TextureCache::shared().removeAllTextures();
        platform::FileUtils::shared().setResourceRoot(previousRoot);
    }

    // The two layers use different encodings on purpose, so one load passes through both the
    // base64 and zlib path ("build") and the CSV path ("route"). The file is written again on each
    // call. A test that changes the content scale factor or removes the picture does so before
    // calling this, and checks the result for null before using it.
    TMXTiledMap* loadFixture() {
        root.write("data/maps/level.tmx",
                   tmx_fixtures::map(dataElement(Encoding::Base64Zlib, buildGids()),
                                     dataElement(Encoding::Csv, routeGids())));
        return TMXTiledMap::create("data/maps/level.tmx");
    }

    testing_support::TempDir root;
    std::string previousRoot;
};

TEST_F(TMXTiledMapTest, LayersAnswerTileIdsAndPositionsWithRowsFromTheTop) {
    TMXTiledMap* map = loadFixture();
    ASSERT_TRUE(map);
    // Map size counts tiles and the other two are lengths: 4 x 128 = 512 wide and 3 x 128 = 384
    // high.
    EXPECT_EQ(map->getMapSize(), platform::Size(4, 3));
    EXPECT_EQ(map->getTileSize(), platform::Size(128, 128));
    EXPECT_EQ(map->getContentSize(), platform::Size(512, 384));
    ASSERT_EQ(map->layerNamed("nothing"), nullptr);

    platform::TMXLayer* route = map->layerNamed("route");
    ASSERT_TRUE(route);
    EXPECT_EQ(route->getLayerSize(), platform::Size(4, 3));
    EXPECT_EQ(route->tileGIDAt(Point(0, 0)), 1u);
    EXPECT_EQ(route->tileGIDAt(Point(1, 1)), 2u) << "flip bits are masked off";
    EXPECT_EQ(route->tileGIDAt(Point(1, 2)), 3u);
    // A cell outside the layer answers 0, the id of an empty cell, on the low side (column -1) as
    // well as one past the end (row 3 of rows 0 to 2).
    EXPECT_EQ(route->tileGIDAt(Point(-1, 0)), 0u);
    EXPECT_EQ(route->tileGIDAt(Point(0, 3)), 0u);
    // Rows count down from the top but positions count up from the bottom, so y = (rows - 1 - row)
    // x tile height: row 0 gives (3 - 1 - 0) x 128 = 256.
    EXPECT_EQ(route->positionAt(Point(1, 0)), Point(128, 256)); // top row
    EXPECT_EQ(route->positionAt(Point(1, 2)), Point(128, 0));   // bottom row
    EXPECT_EQ(map->layerNamed("build")->tileGIDAt(Point(2, 0)), 4u);
}

TEST_F(TMXTiledMapTest, TileSizeInPointsFollowsTheContentScaleFactor) {
    // Set before the map is loaded, so the sizes are worked out with the factor in place: 128
    // pixels / 2 = 64 points a tile, and column 3 of the top row lies at 3 x 64 = 192, 2 x 64 =
    // 128.
    platform::Director::getInstance()->setContentScaleFactor(2);
    TMXTiledMap* map = loadFixture();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getTileSize(), platform::Size(64, 64));
    EXPECT_EQ(map->getContentSize(), platform::Size(256, 192));
    EXPECT_EQ(map->layerNamed("route")->positionAt(Point(3, 0)), Point(192, 128));
}

TEST_F(TMXTiledMapTest, UnreadableMapIsNullWithOneLogLine) {
    platform::LogCapture capture;
    EXPECT_EQ(TMXTiledMap::create("data/maps/none.tmx"), nullptr);
    root.write("data/maps/broken.tmx", "<map");
    EXPECT_EQ(TMXTiledMap::create("data/maps/broken.tmx"), nullptr);
    // Two failed loads, one of an absent file and one of malformed XML, give two lines in all; a
    // second message for either of them would break the count.
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(TMXTiledMapTest, MissingTilesetPictureLogsOnceAndTheMapStillAnswers) {
    // SetUp has already written this picture, so it is taken away before the map is loaded.
    std::filesystem::remove(root.file("data/maps/tiles.png"));
    platform::LogCapture capture;
    TMXTiledMap* map = loadFixture();
    ASSERT_TRUE(map);
    // Both layers draw from this tileset, yet the lost picture is reported once and not once per
    // layer.
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("tiles.png"));
    EXPECT_EQ(map->layerNamed("route")->tileGIDAt(Point(0, 0)), 1u);

    platform::HeadlessRenderer renderer;
    platform::Director::getInstance()->setRenderer(&renderer);
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(map);
    platform::Director::getInstance()->runWithScene(scene);
    platform::Director::getInstance()->mainLoop(1.0 / 60);
    // The map is the scene's only child, so zero triangles means that its layers skipped every
    // tile without a picture and the frame still ran to its end.
    EXPECT_EQ(renderer.lastFrame().triangles, 0);
}

TEST_F(TMXTiledMapTest, OnlyTilesInTheWindowAreDrawn) {
    // 40 x 30 tiles of 128 make 5120 x 3840 points, many times the window, so drawing the whole
    // map would give 1200 tiles and could not pass for culling.
    std::vector<std::uint32_t> all(40 * 30, 1);
    std::string text =
        R"(<map orientation="orthogonal" width="40" height="30" tilewidth="128" tileheight="128">)" +
        embeddedTileset() + R"(<layer name="ground" width="40" height="30">)" +
        dataElement(Encoding::Base64Gzip, all) + "</layer></map>";
    root.write("data/maps/big.tmx", text);
    TMXTiledMap* map = TMXTiledMap::create("data/maps/big.tmx");
    ASSERT_TRUE(map);
    platform::HeadlessRenderer renderer(platform::Size(960, 640));
    platform::Director::getInstance()->setRenderer(&renderer);
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(map);
    platform::Director::getInstance()->runWithScene(scene);

    platform::TMXLayer* ground = map->layerNamed("ground");
    platform::Director::getInstance()->mainLoop(1.0 / 60);
    // 960 x 640 points show 7.5 x 5 tiles of the bottom-left corner.
    EXPECT_EQ(ground->getTilesDrawn(), 8 * 5);
    // Two triangles a tile, 80 in all. The renderer's own count backs up the layer's, so the layer
    // cannot merely report fewer tiles than it sends.
    EXPECT_EQ(renderer.lastFrame().triangles, 2 * 8 * 5);

    // At half size the window shows columns 16 to 30 and 10 rows; culling may keep one more
    // row and column on each side, never the whole map.
    map->setPosition(-1024, -512);
    // A tile is now 64 points wide, so the offset of 1024 hides 1024 / 64 = 16 columns and the one
    // of 512 hides 8 rows. The bounds are 150 and 204 tiles out of 1200.
    map->setScale(0.5f);
    platform::Director::getInstance()->mainLoop(1.0 / 60);
    EXPECT_GE(ground->getTilesDrawn(), 15 * 10);
    EXPECT_LE(ground->getTilesDrawn(), 17 * 12);

    // The map's left edge is now far right of the 960-point window. The count must fall to 0 and
    // not keep the number from the frame before.
    map->setPosition(5000, 0);
    platform::Director::getInstance()->mainLoop(1.0 / 60);
    EXPECT_EQ(ground->getTilesDrawn(), 0);
}

TEST_F(TMXTiledMapTest, FlippedTilesAreDrawnFlipped) {
    // Tiles of 16 pixels, one row: plain, horizontal, vertical, diagonal, and diagonal then
    // horizontal flips of tile 1.
    writeQuadrantTileset(root.file("data/maps/small.png"), 16, 1);
    // The top three bits of an id hold the flips: 0x80000000 horizontal, 0x40000000 vertical,
    // 0x20000000 diagonal. The last entry, 0xA0000000, sets diagonal and horizontal together,
    // which turns the tile by a quarter.
    std::vector<std::uint32_t> gids = {1, 1 | 0x80000000u, 1 | 0x40000000u, 1 | 0x20000000u,
                                       1 | 0xA0000000u};
    root.write("data/maps/flips.tmx",
               R"(<map orientation="orthogonal" width="5" height="1" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="s" tilewidth="16" tileheight="16"><image source="small.png" width="16" height="16"/></tileset>
<layer name="l" width="5" height="1">)" +
                   dataElement(Encoding::Base64, gids) + "</layer></map>");
    TMXTiledMap* map = TMXTiledMap::create("data/maps/flips.tmx");
    ASSERT_TRUE(map);
    auto renderer = platform::OffscreenRenderer::create(960, 640);
    ASSERT_TRUE(renderer);
    platform::Director::getInstance()->setRenderer(renderer.get());
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(map);
    platform::Director::getInstance()->runWithScene(scene);
    platform::Director::getInstance()->mainLoop(1.0 / 60);

    // The colour at a quadrant of tile `column`: the tile row is the bottom 16 pixels.
    auto at = [&](int column, bool right, bool top) {
        // Samples are taken at quadrant centres, away from the edges. The row covers y 624 to 639
        // of the 640-pixel window, so its halves centre on 628 and 636; the right half of column 2
        // is read at x = 2 x 16 + 12 = 44.
        platform::Color4B c = renderer->pixelAt(column * 16 + (right ? 12 : 4), top ? 628 : 636);
        // The colour becomes the letters of its bright channels: white reads "RGB" and an undrawn
        // black pixel reads as an empty string.
        return std::string(c.r > 128 ? "R" : "") + (c.g > 128 ? "G" : "") + (c.b > 128 ? "B" : "");
    };
    const std::string red = "R", green = "G", blue = "B", white = "RGB";
    // Quadrants listed top left, top right, bottom left, bottom right.
    auto quadrants = [&](int column) {
        return std::vector<std::string>{at(column, false, true), at(column, true, true),
                                        at(column, false, false), at(column, true, false)};
    };
    EXPECT_EQ(quadrants(0), (std::vector<std::string>{red, green, blue, white}));
    EXPECT_EQ(quadrants(1), (std::vector<std::string>{green, red, white, blue}));
    EXPECT_EQ(quadrants(2), (std::vector<std::string>{blue, white, red, green}));
    // A diagonal flip swaps the top right and bottom left corners and leaves the other two where
    // they are.
    EXPECT_EQ(quadrants(3), (std::vector<std::string>{red, blue, green, white}));
    // The order of the flips matters. Diagonal first gives red, blue / green, white; mirroring
    // that left to right gives blue, red / white, green. The other order would put green at the
    // top left.
    EXPECT_EQ(quadrants(4), (std::vector<std::string>{blue, red, white, green}));
}

TEST_F(TMXTiledMapTest, CollectionTilesOffsetsAndFoldersAreDrawnAsTheEditorShowsThem) {
    writeSolidPicture(root.file("data/maps/red.png"), 16, 16, {255, 0, 0, 255});
    writeSolidPicture(root.file("data/maps/green.png"), 16, 16, {0, 255, 0, 255});
    // Wider than a 16-pixel cell, so a tile drawn at cell size and one drawn at its picture's size
    // can be told apart.
    writeSolidPicture(root.file("data/maps/blue.png"), 32, 16, {0, 0, 255, 255});
    // Tiles of 16 pixels, two rows. "shifted" (in a folder moved 32 pixels right) holds the red
    // tile, whose tileset moves it 4 right and 8 up, at column 0 of the bottom row. "props"
    // holds the collection's green tile (id 0) at column 0 and its wide blue tile (id 5) at
    // column 4; gid 11 is a gap of the collection and draws nothing.
    root.write("data/maps/features.tmx",
               R"(<map orientation="orthogonal" width="8" height="2" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="plain" tilewidth="16" tileheight="16" tilecount="1" columns="1">
 <tileoffset x="4" y="-8"/><image source="red.png" width="16" height="16"/></tileset>
<tileset firstgid="10" name="props" tilewidth="32" tileheight="16" tilecount="2" columns="0">
 <tile id="0"><image source="green.png" width="16" height="16"/></tile>
 <tile id="5"><image source="blue.png" width="32" height="16"/></tile></tileset>
<group name="moved" offsetx="32"><layer name="shifted" width="8" height="2">)" +
                   dataElement(Encoding::Csv, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) +
                   R"(</layer></group>
<layer name="props" width="8" height="2">)" +
                   dataElement(Encoding::Csv, {0, 0, 0, 0, 0, 0, 11, 0, 10, 0, 0, 0, 15, 0, 0, 0}) +
                   "</layer></map>");
    TMXTiledMap* map = TMXTiledMap::create("data/maps/features.tmx");
    ASSERT_TRUE(map);
    auto renderer = platform::OffscreenRenderer::create(960, 640);
    ASSERT_TRUE(renderer);
    platform::Director::getInstance()->setRenderer(renderer.get());
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(map);
    platform::Director::getInstance()->runWithScene(scene);
    platform::Director::getInstance()->mainLoop(1.0 / 60);

    // Pixels counted from the window's top: the bottom tile row is 624 to 639.
    auto colourAt = [&](int x, int y) {
        platform::Color4B c = renderer->pixelAt(x, y);
        return std::string(c.r > 128 ? "R" : "") + (c.g > 128 ? "G" : "") + (c.b > 128 ? "B" : "");
    };
    // `colour` uses the letters of colourAt, with an empty string for a pixel where nothing was
    // drawn; `why` is printed when the probe fails.
    struct Probe {
        int x, y;
        const char* colour;
        const char* why;
    };
    for (const Probe& probe : {
             // The red tile covers x 32 + 4 = 36 to 51 and y 624 - 8 = 616 to 631; a negative y
             // offset in the map file moves a tile up. The blue tile starts at 4 x 16 = 64 and
             // reaches 95, and the gap's cell is column 6 of the top row, x 96 to 111. Probes sit
             // just inside and just outside these edges.
             Probe{38, 620, "R", "red tile: folder 32 + tileset 4 right, 8 up"},
             Probe{50, 618, "R", "red tile's right end"},
             Probe{34, 620, "", "left of the red tile"},
             Probe{44, 634, "", "below the red tile"},
             Probe{8, 632, "G", "collection tile 0, its own picture"},
             Probe{70, 632, "B", "collection tile 5"},
             Probe{92, 632, "B", "collection tile 5 is as wide as its own picture"},
             Probe{100, 632, "", "right of collection tile 5"},
             Probe{104, 616, "", "the gap id draws nothing"},
         }) {
        EXPECT_EQ(colourAt(probe.x, probe.y), probe.colour) << probe.why;
    }
}

// The sharp copy of a tileset (twice the pixels, under data/hd/) draws every tile where and as
// the standard tileset does: the map file counts the standard picture's pixels, for the tiles'
// places on the sheet, the sheet's columns and a collection tile's size.
TEST_F(TMXTiledMapTest, ASharpTilesetDrawsTheSameTilesInTheSamePlaces) {
    std::filesystem::create_directories(root.path() / "data/hd/maps");
    // Both sets carry the same pattern under the same file name, and only the pixel count differs,
    // so any difference in the drawing comes from how the sharp set is measured.
    writeQuadrantTileset(root.file("data/maps/sheet.png"), 16, 2);
    writeQuadrantTileset(root.file("data/hd/maps/sheet.png"), 32, 2);
    writeSolidPicture(root.file("data/maps/wide.png"), 32, 16, {0, 0, 255, 255});
    writeSolidPicture(root.file("data/hd/maps/wide.png"), 64, 32, {0, 0, 255, 255});
    // Tile 2 (the sheet's second), tile 2 flipped across its diagonal, then the wide collection
    // tile (gid 10), on one row of 16-pixel cells.
    root.write("data/maps/sharp.tmx",
               R"(<map orientation="orthogonal" width="6" height="1" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="s" tilewidth="16" tileheight="16"><image source="sheet.png" width="32" height="16"/></tileset>
<tileset firstgid="10" name="c" tilewidth="32" tileheight="16" tilecount="1" columns="0">
 <tile id="0"><image source="wide.png" width="32" height="16"/></tile></tileset>
<layer name="l" width="6" height="1">)" +
                   dataElement(Encoding::Csv, {2, 2 | 0x20000000u, 10, 0, 0, 0}) +
                   "</layer></map>");
    auto renderer = platform::OffscreenRenderer::create(960, 640);
    ASSERT_TRUE(renderer);
    std::vector<std::string> seen[2];
    for (bool sharp : {false, true}) {
        // The set is chosen first, then the cache is emptied, then the map is created, so that the
        // second pass reads its pictures anew and does not meet those kept from the first.
        platform::PictureSet::setSharp(sharp);
        platform::TextureCache::shared().removeAllTextures();
        TMXTiledMap* map = TMXTiledMap::create("data/maps/sharp.tmx");
        ASSERT_TRUE(map);
        // Holds in both passes: 6 cells x 16 = 96, so doubled pictures must not make the map
        // larger.
        EXPECT_EQ(map->getContentSize(), platform::Size(96, 16));
        platform::Director::getInstance()->setRenderer(renderer.get());
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(map);
        platform::Director::getInstance()->runWithScene(scene);
        platform::Director::getInstance()->mainLoop(1.0 / 60);
        // A grid of 4-pixel steps takes 16 samples from each 16-pixel cell, four in each quadrant.
        // The last column, x = 98, lies past the map's 96 pixels and shows whether anything spills
        // over its right end.
        for (int x = 2; x < 100; x += 4) {
            for (int y : {626, 630, 634, 638}) {
                platform::Color4B c = renderer->pixelAt(x, y);
                // The bool serves as the index: the standard pass fills seen[0] and the sharp one
                // seen[1]. Position and colour go into one string, so a failed comparison names
                // the pixel.
                seen[sharp].push_back(std::to_string(x) + "," + std::to_string(y) + ":" +
                                      (c.r > 128 ? "R" : "") + (c.g > 128 ? "G" : "") +
                                      (c.b > 128 ? "B" : ""));
            }
        }
        platform::Director::getInstance()->reset();
    }
    // The choice is static and would otherwise carry over into the tests that follow.
    platform::PictureSet::setSharp(false);
    EXPECT_EQ(seen[0], seen[1]);
    // The standard drawing itself: tile 2's top-left quadrant is red, the wide tile blue from 32
    // to 63 and nothing after it.
    EXPECT_EQ(seen[0].front(), "2,626:R");
    EXPECT_NE(std::find(seen[0].begin(), seen[0].end(), "62,638:B"), seen[0].end());
    EXPECT_EQ(seen[0].back(), "98,638:");
}

} // namespace
