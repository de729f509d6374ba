// The map's tile layers drawn from a kept picture of the window, and tiles that meet without a
// seam at every zoom the battle's pinch allows.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "TmxFixtures.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

using namespace platform;
using namespace tmx_fixtures;

namespace {

using Path = SdlRendererBase::TrianglePath;

constexpr Color4B kGrass{40, 160, 60, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kClear{0, 0, 0, 255};
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Three 32-pixel tiles side by side: grass, magenta (so that a tile drawn with a sliver of its
// neighbour in the picture shows a magenta line) and a translucent blue.
void writeTileset(const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x) {
            Color4B c = x < 32 ? kGrass : x < 64 ? kMagenta : Color4B{0, 0, 255, 100};
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

std::string layer(const std::string& name, int width, int height,
                  const std::vector<std::uint32_t>& gids) {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + dataElement(Encoding::Csv, gids) + "</layer>";
}

class TMXLayerCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = FileUtils::shared().getResourceRoot();
        FileUtils::shared().setResourceRoot(root.folder());
        std::filesystem::create_directories(root.path() / "data/maps");
        writeTileset(root.file("data/maps/grass.png"));
        Director::getInstance()->reset();
        Director::getInstance()->setDesignResolutionSize(kWidth, kHeight,
                                                         ResolutionPolicy::ExactFit);
        Director::getInstance()->setFrameSize(kWidth, kHeight);
        target = OffscreenRenderer::create(kWidth, kHeight);
        Director::getInstance()->setRenderer(target.get());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::shared().drain();
        TextureCache::shared().removeAllTextures();
        FileUtils::shared().setResourceRoot(previousRoot);
    }

    // A map of `columns` x `rows` grass tiles under an overlay layer of magenta and translucent
    // blue tiles on every fifth and seventh cell (the overlay is left out when not asked for).
    TMXTiledMap* showMap(int columns, int rows, bool overlay) {
        std::vector<std::uint32_t> ground(std::size_t(columns * rows), 1);
        std::vector<std::uint32_t> marks(std::size_t(columns * rows), 0);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            marks[i] = i % 5 == 0 ? 2 : i % 7 == 0 ? 3 : 0;
        }
        std::string text = "<map orientation=\"orthogonal\" width=\"" + std::to_string(columns) +
                           "\" height=\"" + std::to_string(rows) +
                           "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" "
                           "name=\"g\" tilewidth=\"32\" tileheight=\"32\"><image "
                           "source=\"grass.png\" width=\"96\" height=\"32\"/></tileset>" +
                           layer("ground", columns, rows, ground) +
                           (overlay ? layer("marks", columns, rows, marks) : "") + "</map>";
        root.write("data/maps/map.tmx", text);
        TMXTiledMap* map = TMXTiledMap::create("data/maps/map.tmx");
        Scene* scene = Scene::create();
        scene->addChild(map);
        Director::getInstance()->runWithScene(scene);
        return map;
    }

    std::vector<Color4B> frame() {
        Director::getInstance()->mainLoop(1.0 / 60);
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(target->pixelAt(x, y));
            }
        }
        return pixels;
    }

    testing_support::TempDir root;
    std::string previousRoot;
    std::unique_ptr<OffscreenRenderer> target;
};

TEST_F(TMXLayerCacheTest, AStillMapIsCopiedFromOnePictureThatLooksTheSame) {
    // 40 x 30 tiles of 32 pixels: far larger than the window.
    TMXTiledMap* map = showMap(40, 30, true);
    map->setPosition(-101.5f, -77.25f);
    std::vector<Color4B> direct = frame(); // a new view is drawn tile by tile
    EXPECT_EQ(target->getPicturePaints(), 0);
    std::vector<Color4B> cached = frame(); // the same view again: painted once, then copied
    EXPECT_EQ(target->getPicturePaints(), 1);
    EXPECT_EQ(cached, direct);
    EXPECT_EQ(frame(), direct);
    EXPECT_EQ(target->getPicturePaints(), 1);
    EXPECT_EQ(target->getLastFrameSubmissions(), 1);
    // One picture of the window, however large the map.
    EXPECT_EQ(target->getCachedPictureCount(), 1u);

    // A pan, a zoom and a change of tint each paint it again once they hold for a frame.
    const struct {
        const char* name;
        void (*change)(TMXTiledMap*);
    } changes[] = {
        {"pan", [](TMXTiledMap* m) { m->setPosition(-300, -200); }},
        {"zoom", [](TMXTiledMap* m) { m->setScale(1.5f); }},
        {"tint", [](TMXTiledMap* m) { m->getChildren()[1]->setOpacity(128); }},
    };
    int paints = 1;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change(map);
        std::vector<Color4B> moved = frame();
        EXPECT_EQ(target->getPicturePaints(), paints);
        EXPECT_EQ(frame(), moved);
        EXPECT_EQ(target->getPicturePaints(), ++paints);
        EXPECT_NE(moved, direct);
    }
}

TEST_F(TMXLayerCacheTest, AMapThatLeavesPartOfTheWindowBareIsDrawnDirectly) {
    // 5 x 4 tiles cover a third of the window; a picture of it could not stand in for blending.
    showMap(5, 4, false);
    std::vector<Color4B> first = frame();
    frame(); // the picture is painted once, found not to cover the window, and not used
    std::vector<Color4B> third = frame();
    EXPECT_EQ(target->getPicturePaints(), 1);
    EXPECT_EQ(third, first);
    EXPECT_EQ(target->getLastFrameSubmissions(), 20); // every tile, no copy
    EXPECT_EQ(third[std::size_t((kHeight - 1) * kWidth + 1)], kGrass);
    EXPECT_EQ(third[std::size_t(kWidth - 1)], kClear);
}

TEST_F(TMXLayerCacheTest, ZoomedTilesMeetWithoutSeams) {
    TMXTiledMap* map = showMap(30, 20, false);
    const float scales[] = {1.0f, 1.13f, 1.37f, 1.5f, 1.777f, 1.9f, 2.0f};
    for (Path path : {Path::UprightBlits, Path::OneByOne}) {
        target->setTrianglePath(path);
        for (float scale : scales) {
            map->setScale(scale);
            map->setPosition(-33.3f * scale, -21.7f * scale);
            // Drawn directly, then from the picture.
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<Color4B> pixels = frame();
                int seams = 0;
                for (const Color4B& pixel : pixels) {
                    seams += pixel == kGrass ? 0 : 1;
                }
                EXPECT_EQ(seams, 0)
                    << "scale " << scale << " pass " << pass << " path " << int(path);
            }
        }
    }
}

// Keeps the texture coordinates of every vertex it is given.
class TexCoordRecorder : public Renderer {
public:
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    Size getPixelSize() const override { return Size(kWidth, kHeight); }
    void drawTriangles(Texture*, const Vertex* vertices, int count, const int*, int) override {
        for (int i = 0; i < count; ++i) {
            texCoords.push_back(vertices[i].texCoord);
        }
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void drawLine(Point, Point, Color4B, float) override {}
    void drawPoint(Point, Color4B, float) override {}
    std::vector<Point> texCoords;
};

TEST_F(TMXLayerCacheTest, TilesSampleOnlyInsideTheirOwnPartOfTheTileset) {
    // A GPU smooths a zoomed tile with the texels around each sample; sampling up to a tile's
    // very edge would blend in the magenta neighbour. Half a texel inside is safe.
    TexCoordRecorder recorder;
    Director::getInstance()->setRenderer(&recorder);
    TMXTiledMap* map = showMap(4, 3, false);
    map->setScale(1.77f);
    Director::getInstance()->mainLoop(1.0 / 60);
    ASSERT_FALSE(recorder.texCoords.empty());
    for (const Point& uv : recorder.texCoords) {
        EXPECT_GE(uv.x * 96, 0.5f - 1e-4f);
        EXPECT_LE(uv.x * 96, 31.5f + 1e-4f);
        EXPECT_GE(uv.y * 32, 0.5f - 1e-4f);
        EXPECT_LE(uv.y * 32, 31.5f + 1e-4f);
    }
}

} // namespace
