/*
 * Builds the stage for enemy tests from files it writes itself: pictures, an armature, a font and
 * definitions go into a temporary folder that is the resource root while a test runs. A test first
 * writes a definition with writeEnemyData(), then calls addEnemy() with the same number, which
 * builds the enemy, hooks its callbacks to the event log and puts it on the map. The log stamps
 * each event with its frame, to be compared with framesRun().
 */
#include "EnemyFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "Classes/enemy/EnemyFactory.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/Invocation.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace enemy_test {

using platform::Point;

EventLog* EventLog::create() {
    auto* log = new EventLog();
    // The pool owns the new log, so whoever keeps it past the next drain must hold a reference, as
    // the fixture does in events_.
    log->autorelease();
    return log;
}

void EventLog::onEvent(platform::Ref* sender, int code) {
    // The director has not yet counted the frame in progress, hence the + 1: after framesRun()
    // gave 10, an event in the next frame is stored as 11.
    events.push_back({sender, code, platform::Director::getInstance()->getTotalFrames() + 1});
}

std::vector<EventLog::Event> EventLog::withCode(int code) const {
    std::vector<Event> found;
    for (const Event& event : events) {
        if (event.code == code) {
            found.push_back(event);
        }
    }
    return found;
}

namespace {

bool writePng(const std::string& path, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 60, 40, 255));
    // SDL_image returns 0 on success. The result is kept so that the surface is freed whether or
    // not the file was written.
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

// "e1_xz" begins and ends at x 0, so its loop closes without a jump. "e1_sw" has no "loop" entry
// and ends at scaleY 0.5.
const char* const kArmature = R"({
  "armatures": [
    {
      "name": "e1_b1",
      "bones": [
        { "name": "body",
          "pictures": [ { "name": "data/imgs/enemy_body.png", "anchorX": 0.5, "anchorY": 0 } ] }
      ],
      "movements": [
        { "name": "e1_xz", "length": 12, "loop": true,
          "bones": { "body": [ { "frame": 0, "x": 0 }, { "frame": 6, "x": 2 },
                               { "frame": 12, "x": 0 } ] } },
        { "name": "e1_sw", "length": 24,
          "bones": { "body": [ { "frame": 0, "scaleY": 1 }, { "frame": 24, "scaleY": 0.5 } ] } }
      ]
    }
  ]
})";

// The digits and "+" of the drop count, 8 x 12 each on one 96 x 12 page.
std::string digitFont() {
    std::string font = "info face=\"Gold\" size=12\n"
                       "common lineHeight=12 base=10 scaleW=96 scaleH=12 pages=1\n"
                       "page id=0 file=\"jintiaofont.png\"\n"
                       "chars count=11\n";
    const std::string glyphs = "+0123456789";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // A glyph's id is its character code and its cell follows its place in the string: "+" is
        // 43 at x=0, "0" is 48 at x=8, "9" is 57 at x=80. A new glyph also needs the count above
        // raised.
        font += "char id=" + std::to_string(int(glyphs[i])) + " x=" + std::to_string(8 * i) +
                " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    }
    return font;
}

} // namespace

void EnemyTest::SetUp() {
    DirectorFixture::SetUp();
    previousRoot_ = platform::FileUtils::shared().getResourceRoot();
    platform::FileUtils::shared().setResourceRoot(resources_.folder());

    resources_.write("data/imgs/e1_b1.ExportJson", kArmature);
    resources_.write("data/font/jintiaofont.fnt", digitFont());
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {
        {"data/imgs/enemy_body.png", int(kBodyWidth), int(kBodyHeight)},
        {"data/imgs/HPdown.png", 50, 8},
        {"data/imgs/heath.png", 50, 8},
        {"data/imgs/shadow.png", int(kShadowWidth), 12},
        {"data/imgs/xiaogold.png", 30, 20},
        {"data/font/jintiaofont.png", 96, 12},
    };
    // A failed assertion leaves SetUp() at once. GoogleTest then skips the test's body but still
    // runs TearDown(), which therefore must not rely on map_ or audio_.
    for (const auto& picture : pictures) {
        ASSERT_TRUE(writePng(resources_.file(picture.name), picture.width, picture.height));
    }
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(
            writePng(resources_.file("data/imgs/xuewu_" + std::to_string(i) + ".png"), 16, 16));
        ASSERT_TRUE(
            writePng(resources_.file("data/imgs/huohua_" + std::to_string(i) + ".png"), 24, 24));
    }
    for (int i = 1; i <= 3; ++i) {
        resources_.write("data/geffect/die" + std::to_string(i) + ".mp3", "cry");
    }

    platform::ArmatureDataManager::shared().removeAll();
    SoundBLL::purgeSharedSound();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    events_ = EventLog::create();

    platform::Scene* scene = runEmptyScene();
    map_ = platform::Node::create();
    scene->addChild(map_);
}

void EnemyTest::TearDown() {
    events_ = nullptr;
    DirectorFixture::TearDown();
    // These caches are shared by all tests in the process. What they loaded from this test's
    // folder must not be served to the next one under the same names.
    platform::ArmatureDataManager::shared().removeAll();
    platform::BitmapFont::purgeCachedFonts();
    platform::TextureCache::shared().removeAllTextures();
    SoundBLL::purgeSharedSound();
    platform::AudioEngine::shared().shutdown();
    platform::FileUtils::shared().setResourceRoot(previousRoot_);
    platform::AutoreleasePool::shared().drain();
}

// Must run before the factory is asked for `file`. Values go into the XML unescaped, so they must
// not contain "<" or "&"; being text, they can also be "-10" or "33.3".
void EnemyTest::writeEnemyData(int file, const EnemyKind& kind) {
    const std::map<std::string, std::string> values = {
        {"MoneyDrop", "10"},          {"ArmPathFile", "e1"},
        {"DiamondDropRote", "0.5"},   {"Speed", kind.speed},
        {"EnemyName", "fixture"},     {"IsFly", "0"},
        {"EnemyID", kind.enemyId},    {"DiamoneMax_Min", "1-4"},
        {"HeadPathFile", "head.png"}, {"Blood", "1"},
        {"CurrLevel", "1"},           {"Hp", kind.hp},
        {"Defence", kind.defence},
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : values) {
        xml += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
    }
    xml += "</dict>\n</plist>\n";
    resources_.write("data/modelData/EnemyData" + std::to_string(file) + ".plist", xml);
}

void EnemyTest::hookCallbacks(EnemyEntity* enemy) {
    enemy->setMoveInvoin(Invocation::create(events_.get(), &EventLog::onEvent, 2));
    enemy->setDieInvoin(Invocation::create(events_.get(), &EventLog::onEvent, 1));
    enemy->setDieBeginInvoke(Invocation::create(events_.get(), &EventLog::onEvent, 3));
}

// Returns null if the factory has no enemy to give. The callbacks are hooked before the enemy
// joins the map, so that nothing it reports from then on is missed.
EnemyEntity* EnemyTest::addEnemy(int file) {
    EnemyEntity* enemy = EnemyFactory::enemyEntityFromId(file);
    if (enemy) {
        hookCallbacks(enemy);
        map_->addChild(enemy);
    }
    return enemy;
}

platform::PointArray* EnemyTest::pathOf(std::initializer_list<Point> points) {
    platform::PointArray* path = platform::PointArray::create();
    for (const Point& point : points) {
        path->addPoint(point);
    }
    return path;
}

std::uint64_t EnemyTest::framesRun() {
    return platform::Director::getInstance()->getTotalFrames();
}

int EnemyTest::framesFor(double seconds) {
    // Rounds to the nearest frame, since a quotient just below a whole number would lose a frame
    // if cut off: 5.9999 gives 6, not 5.
    return int(std::lround(seconds / kFrameStep));
}

} // namespace enemy_test
