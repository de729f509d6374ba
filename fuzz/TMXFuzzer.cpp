// The TMX reader, then what a battle asks of the map it loaded: the map node with its layers
// drawn at two corners, the map queries and the path search from the first to the last
// passable tile.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Classes/map/MapBLL.h"
#include "FuzzSupport.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PointArray.h"
#include "platform/core/RefPtr.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXMapInfo.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

using platform::Point;

namespace {

// A resource root of its own, whose data/maps/ holds the maps' tileset pictures and whose
// data/imgs/ is the content pack's, so the content's maps draw their tiles.
bool prepareRoot() {
    namespace fs = std::filesystem;
    // The name ends with '/', so the relative paths below are simply appended.
    const std::string& root = fuzz_support::scratchFolder();
    const fs::path data = fs::path(fuzz_support::contentRoot()) / "data";
    std::error_code error;
    fs::create_directories(root + "data/maps", error);
    fs::create_symlink(data / "imgs", root + "data/imgs", error);
    // The pictures are linked one by one into a real folder. Were the folder itself a link, the
    // fuzz.tmx written there for each input would land in the content pack.
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "maps", error)) {
        if (entry.path().extension() == ".png") {
            fs::create_symlink(entry.path(), root + "data/maps/" + entry.path().filename().string(),
                               error);
        }
    }
    platform::FileUtils::shared().setResourceRoot(root);
    return true;
}

// Tile rows count from the top and points from the bottom, hence the flip. With ts 80 and 8 rows,
// tile (2, 1) has its centre at (200, 520).
Point centreOf(Point tile, float ts, float rows) {
    return Point(ts * tile.x + ts / 2, (rows - tile.y - 1) * ts + ts / 2);
}

void askTheMap(platform::TMXTiledMap* map) {
    MapBLL* queries = MapBLL::sharedMapBLL();
    queries->settileMap(map);
    const float ts = MapBLL::tileSize();
    if (platform::TMXLayer* route = queries->defaultMapLayer()) {
        const platform::Size size = route->getLayerSize();
        // A negative x means no passable tile was found yet. The scan goes row by row, so first is
        // the leftmost of the top passable row and last the rightmost of the bottom one. They are
        // equal when there is one such tile, and both stay (-1, -1) when there is none; the
        // queries below are asked even then.
        Point first(-1, -1);
        Point last(-1, -1);
        for (int row = 0; row < int(size.height); ++row) {
            for (int column = 0; column < int(size.width); ++column) {
                if (route->tileGIDAt(Point(float(column), float(row))) != 0) {
                    last = Point(float(column), float(row));
                    if (first.x < 0) {
                        first = last;
                    }
                }
            }
        }
        platform::PointArray* path = queries->readMapPath(first, last);
        // An empty path is accepted as an answer; only a path with points has its ends and steps
        // checked.
        if (path->count() > 0) {
            if (path->pointAtIndex(0) != centreOf(first, ts, size.height) ||
                path->pointAtIndex(path->count() - 1) != centreOf(last, ts, size.height)) {
                fuzz_support::fail("the path does not run from the start centre to the end's");
            }
            for (std::size_t i = 1; i < path->count(); ++i) {
                Point step = path->pointAtIndex(i) - path->pointAtIndex(i - 1);
                // Adding both distances rules out diagonals and repeated points: with ts 80, a
                // step of (80, 0) gives 80 and passes, (80, 80) gives 160 and (0, 0) gives 0, and
                // both fail.
                if (std::fabs(step.x) + std::fabs(step.y) != ts) {
                    fuzz_support::fail("consecutive path points are not one tile apart");
                }
            }
        }
        // The two corners may be impassable and first and last may lie off the map, yet a
        // direction from 1 to 4 is required for each.
        for (Point tile : {first, last, Point(0, 0), Point(size.width - 1, size.height - 1)}) {
            int direction = queries->getPathDirection(tile);
            if (direction < 1 || direction > 4) {
                fuzz_support::fail("a path direction outside 1 to 4");
            }
            queries->getMoveBeginPointAtTileIndex(tile);
        }
    }
    if (queries->defaultMapBuildLayer()) {
        const platform::Size content = map->getContentSize();
        // One touch near the lower-left corner, one left of the map, one in the middle and one
        // past the upper-right corner. The answers are not compared with anything; the calls only
        // have to return.
        for (Point touch :
             {Point(1, 1), Point(-ts / 2, ts / 2), Point(content.width / 2, content.height / 2),
              Point(content.width + 1, content.height + 1)}) {
            platform::Rect cell = queries->getUnitRectOfBuildLayer(touch);
            queries->isBuild(cell);
            queries->getTiledCenterInMapBuildLayeAt(touch);
        }
    }
    // The shared object outlives this input, while the map is let go once the caller's block and
    // the pool drain are over.
    queries->settileMap(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Done once: the links, the resource root and the renderer serve every input of the process.
    static const bool ready = prepareRoot();
    static platform::HeadlessRenderer renderer(platform::Size(960, 640));
    (void)ready;
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    platform::LogCapture capture;
    {
        // Parsed from memory first, so that a refusal is settled before any file is written or
        // node made.
        auto info = platform::TMXMapInfo::parse(xml, "fuzz.tmx", "data/maps/");
        if (!info) {
            if (capture.lines().size() != 1) {
                fuzz_support::fail("a refused map must say so in one log line");
            }
            return 0;
        }
        // With two layers, up to two log lines pass and a third fails.
        if (capture.lines().size() > info->getLayers().size()) {
            fuzz_support::fail("an accepted map says more than one line a layer");
        }
    }
    // The same bytes as a file, under the resource root set above, for the map node loads by path.
    fuzz_support::writeFile(fuzz_support::scratchFolder() + "data/maps/fuzz.tmx", xml);
    {
        platform::RefPtr<platform::Node> parent = platform::Node::create();
        platform::TMXTiledMap* map = platform::TMXTiledMap::create("data/maps/fuzz.tmx");
        if (!map) {
            fuzz_support::fail("a map the reader accepted did not load");
        }
        parent->addChild(map);
        // Drawn as the battle shows it: the window over the map's lower-left corner, then over
        // its upper-right one (the pan and zoom never show more than a window of it).
        platform::RenderContext context{
            &renderer,
            platform::RenderContext::exactFit(platform::Size(960, 640), platform::Size(960, 640))};
        parent->visit(context, context.designToPixels);
        const platform::Size content = map->getContentSize();
        // Puts the map's upper-right corner at the window's: a map of 1920 by 1280 moves to (-960,
        // -640), and one smaller than the window moves right and up.
        map->setPosition(platform::Point(960 - content.width, 640 - content.height));
        parent->visit(context, context.designToPixels);
        map->setPosition(platform::Point());
        askTheMap(map);
    }
    // Must follow the block: the parent's reference ends there, so the drain can free this input's
    // nodes before the next one.
    platform::AutoreleasePool::shared().drain();
    return 0;
}
