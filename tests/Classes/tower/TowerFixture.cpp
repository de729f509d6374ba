#include "TowerFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Classes/enemy/EnemyFactory.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/Invocation.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"

namespace tower_test {

using platform::Point;

// The new recorder goes to the autorelease pool, so whoever needs it beyond the next drain must
// hold a reference, as the fixture does with its RefPtr.
EnemyEvents* EnemyEvents::create() {
    auto* events = new EnemyEvents();
    events->autorelease();
    return events;
}

// Codes are kept in order of arrival and the sender is dropped, so counts cover all enemies of a
// test together: two enemies that start dying give count(3) == 2.
void EnemyEvents::onEvent(platform::Ref* /*sender*/, int code) {
    codes_.push_back(code);
}

int EnemyEvents::count(int code) const {
    return static_cast<int>(std::count(codes_.begin(), codes_.end(), code));
}

namespace {

// Missing parent folders are created first, because saving a PNG does not create them. The result
// is false when the surface cannot be made or the save fails.
bool writePng(const std::string& path, int width, int height, platform::Color4B colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    // The outcome is stored before returning so that the surface is freed whether or not the save
    // worked.
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

// Writes each value as a string element, with keys in the map's sorted order. Nothing is escaped,
// so keys and values must not contain XML markup characters.
std::string plist(const std::map<std::string, std::string>& values) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : values) {
        xml += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// The length counts animation frames: at 24 frames a second, 12 is half a second and 24 a full
// one.
std::string movement(const std::string& name, int length, bool loop) {
    return "{ \"name\": \"" + name + "\", \"length\": " + std::to_string(length) +
           ", \"loop\": " + (loop ? "true" : "false") + " }";
}

// One armature with a single body bone and the given movements, at 24 frames a second.
std::string armature(const std::string& name, const std::string& picture,
                     const std::vector<std::string>& movements) {
    // The anchor (0.5, 0) is the middle of the picture's bottom edge, so the body stands on the
    // armature's origin.
    std::string json = "{ \"armatures\": [ { \"name\": \"" + name +
                       "\", \"bones\": [ { \"name\": \"body\", \"pictures\": [ { \"name\": \"" +
                       picture + "\", \"anchorX\": 0.5, \"anchorY\": 0 } ] } ], \"movements\": [";
    for (std::size_t i = 0; i < movements.size(); ++i) {
        // The comma goes in front of each movement but the first, so the list has no trailing
        // comma, which JSON forbids.
        json += (i ? ", " : " ") + movements[i];
    }
    return json + " ] } ] }";
}

// A tower kind's armature: idle movements "<idle>N_a1..4" (one second, looping) and shots
// "<idle>N_<shot>1..facings" (half a second) for each movement number.
std::string towerArmature(const std::string& name, const std::string& stem, const char* shot,
                          int firstNumber, int facings, bool shotsLoop) {
    std::vector<std::string> movements;
    // Three consecutive numbers, one per tower level. With stem "t", shot "b", first number 4 and
    // 8 facings this yields t4_a1 to t4_a4 and t4_b1 to t4_b8, then the same for t5 and t6.
    for (int number = firstNumber; number < firstNumber + 3; ++number) {
        std::string prefix = stem + std::to_string(number) + "_";
        for (int facing = 1; facing <= 4; ++facing) {
            movements.push_back(movement(prefix + "a" + std::to_string(facing), 24, true));
        }
        for (int facing = 1; facing <= facings; ++facing) {
            movements.push_back(movement(prefix + shot + std::to_string(facing), 12, shotsLoop));
        }
    }
    return armature(name, "data/imgs/tower_body.png", movements);
}

// With AttPower 40 against the default enemy (Hp 100, Defence 0) one hit leaves 60, the figure
// many expectations rest on.
const std::map<std::string, std::string> kTowerDefaults = {
    {"TowerName", "fixture"}, {"AttDef", "0"},       {"CreateTime", "1"},
    {"SaleRotePrice", "0.5"}, {"Name", "tower"},     {"DescText", "a fixture tower"},
    {"LevelPrice", "100"},    {"SkillRote", "0"},    {"UpLevelPrice", "0.8"},
    {"AttackRangeRote", "0"}, {"AttTime", "0"},      {"AttackRange", "150"},
    {"EnemySpeed", "0"},      {"AttFreqRote", "0"},  {"CurrLevel", "1"},
    {"AttTarget", "3"},       {"AttPowerRote", "0"}, {"AttPower", "40"},
    {"AttFreq", "1"},         {"IsSky", "0"},
};

} // namespace

// The previous root and search paths must be read before they are replaced, since TearDown puts
// them back.
void TowerTest::SetUp() {
    DirectorFixture::SetUp();
    platform::FileUtils& files = platform::FileUtils::shared();
    previousRoot_ = files.getResourceRoot();
    previousSearchPaths_ = files.getSearchPaths();
    files.setResourceRoot(resources_.folder());
    // With no search paths left, files are looked up under the temporary folder and not in folders
    // set up earlier.
    files.setSearchPaths({});

    struct Picture {
        std::string name;
        int width;
        int height;
        platform::Color4B colour;
    };
    // Some sizes matter to the tests: the enemy body is kEnemyHeight tall, which feetFor depends
    // on.
    std::vector<Picture> pictures = {
        {"data/imgs/towerseat.png", 130, 60, {110, 100, 90, 255}},
        {"data/imgs/tower_body.png", 50, 90, {60, 90, 200, 255}},
        {"data/imgs/CDdown.png", 100, 20, {40, 40, 40, 255}},
        {"data/imgs/CDline.png", 96, 16, {0, 200, 255, 255}},
        {"data/imgs/works.png", 120, 120, {200, 160, 60, 255}},
        {"data/imgs/upgrade.png", 120, 140, {255, 240, 120, 255}},
        {"data/imgs/bomb.png", 24, 24, {30, 30, 30, 255}},
        {"data/imgs/enemy_body.png", 40, int(kEnemyHeight), {170, 40, 40, 255}},
        {"data/imgs/HPdown.png", 50, 8, {60, 0, 0, 255}},
        {"data/imgs/heath.png", 50, 8, {0, 220, 0, 255}},
        {"data/imgs/shadow.png", 60, 12, {0, 0, 0, 120}},
    };
    for (int i = 1; i <= 4; ++i) {
        pictures.push_back(
            {"data/imgs/xuewu_" + std::to_string(i) + ".png", 16, 16, {200, 0, 0, 255}});
        pictures.push_back(
            {"data/imgs/huohua_" + std::to_string(i) + ".png", 24, 24, {255, 200, 0, 255}});
    }
    for (int i = 1; i <= 7; ++i) {
        pictures.push_back(
            {"data/imgs/saoshe_" + std::to_string(i) + ".png", 60, 40, {255, 120, 0, 200}});
    }
    // The two name patterns differ in their separator: LightSpr2_1.png has an underscore,
    // LightHit2-1.png a hyphen. The beam pictures are 100 by 20, and the beam tests use those
    // numbers to locate both ends.
    for (int level = 1; level <= 3; ++level) {
        for (int i = 1; i <= 3; ++i) {
            pictures.push_back(
                {"data/imgs/LightSpr" + std::to_string(level) + "_" + std::to_string(i) + ".png",
                 100,
                 20,
                 {180, 220, 255, 255}});
        }
        for (int i = 1; i <= 5; ++i) {
            pictures.push_back(
                {"data/imgs/LightHit" + std::to_string(level) + "-" + std::to_string(i) + ".png",
                 30,
                 30,
                 {255, 255, 255, 255}});
        }
    }
    for (const Picture& picture : pictures) {
        // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(
            writePng(resources_.file(picture.name), picture.width, picture.height, picture.colour));
    }

    // The first two kinds shoot in eight directions, the other two in four. The third kind's shots
    // are the ones that do not loop.
    resources_.write("data/imgs/ta1_3.ExportJson", towerArmature("ta1_3", "t", "b", 1, 8, true));
    resources_.write("data/imgs/ta4_6.ExportJson", towerArmature("ta4_6", "t", "b", 4, 8, true));
    resources_.write("data/imgs/ta7_9.ExportJson", towerArmature("ta7_9", "t", "b", 7, 4, false));
    resources_.write("data/imgs/td_1_3.ExportJson", towerArmature("td_1_3", "td", "d", 1, 4, true));
    resources_.write("data/imgs/tajianzhao.ExportJson",
                     armature("tajianzhao", "data/imgs/works.png", {movement("build", 12, true)}));
    resources_.write("data/imgs/tashengji.ExportJson",
                     armature("tashengji", "data/imgs/upgrade.png", {movement("up", 24, true)}));
    resources_.write("data/imgs/baoza.ExportJson",
                     armature("baoza", "data/imgs/bomb.png",
                              {movement("lg_d4", 12, true), movement("sl_d4", 12, true),
                               movement("zd_d4", 12, true), movement("baoza1", 12, true)}));
    resources_.write("data/imgs/e1_b1.ExportJson",
                     armature("e1_b1", "data/imgs/enemy_body.png",
                              {movement("e1_xz", 12, true), movement("e1_sw", 24, false)}));
    for (const char* sound :
         {"data/geffect/okbackTouch.mp3", "data/geffect/gun1.mp3", "data/geffect/gun2.mp3",
          "data/geffect/gun3.mp3", "data/geffect/jigun1.mp3", "data/geffect/jigun2.mp3",
          "data/geffect/jigun3.mp3", "data/geffect/leiji1.mp3", "data/geffect/leiji2.mp3",
          "data/geffect/bomb1.mp3", "data/geffect/die1.mp3", "data/geffect/die2.mp3",
          "data/geffect/die3.mp3", "Effect/levelup.mp3"}) {
        // The content is a plain word and not audio data, so tests can compare which files were
        // started but not how they sound.
        resources_.write(sound, "sound");
    }
    // Each kind starts from the defaults. A test that needs other values rewrites the file before
    // it creates the tower.
    for (int kind = 1; kind <= 4; ++kind) {
        writeTowerData(kind);
    }
    writeEnemyData(1, {});

    // These shared objects outlive a single test, so they are emptied to keep data loaded by an
    // earlier one from being reused.
    platform::ArmatureDataManager::shared().removeAll();
    SoundBLL::purgeSharedSound();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    events_ = EnemyEvents::create();
    // The index refers to the start list of the backend in audio_, so the two are set together.
    effectsSeen_ = 0;

    platform::Scene* scene = runEmptyScene();
    // map_ is a plain pointer; the scene holds the node, so it must not be used once the scene is
    // gone.
    map_ = platform::Node::create();
    scene->addChild(map_);
}

void TowerTest::TearDown() {
    events_ = nullptr;
    // runWave stores a battle controller in this shared object. Without the reset the next test
    // would find the previous test's battle.
    KoSystem::sharedKoSystem()->setgameBLL(nullptr);
    // The base class takes its stage down before the armature and texture caches below are
    // emptied.
    DirectorFixture::TearDown();
    platform::ArmatureDataManager::shared().removeAll();
    platform::TextureCache::shared().removeAllTextures();
    SoundBLL::purgeSharedSound();
    platform::AudioEngine::shared().shutdown();
    platform::FileUtils::shared().setResourceRoot(previousRoot_);
    platform::FileUtils::shared().setSearchPaths(previousSearchPaths_);
    // Draining last releases what was autoreleased during the test and the steps above, before
    // another test begins.
    platform::AutoreleasePool::shared().drain();
}

// Merging starts from the defaults and not from the file on disk, so a second call for the same
// kind forgets the first. Setting AttPower to 37.8 and later only AttTarget to 4 brings AttPower
// back to 40.
void TowerTest::writeTowerData(int kind, const std::map<std::string, std::string>& values) {
    std::map<std::string, std::string> merged = kTowerDefaults;
    for (const auto& [key, value] : values) {
        // The marker has to be taken out here, since its angle brackets would otherwise end up
        // inside the XML.
        if (value == kAbsent) {
            merged.erase(key);
        } else {
            merged[key] = value;
        }
    }
    resources_.write("data/modelData/TowerData" + std::to_string(kind) + ".plist", plist(merged));
}

// The three fields of the kind are written as given; kAbsent has no special meaning here. An
// existing file for the same id is replaced.
void TowerTest::writeEnemyData(int id, const EnemyKind& kind) {
    resources_.write("data/modelData/EnemyData" + std::to_string(id) + ".plist",
                     plist({{"MoneyDrop", "10"},
                            {"ArmPathFile", "e1"},
                            {"DiamondDropRote", "0"},
                            {"Speed", "1"},
                            {"EnemyName", "fixture"},
                            {"IsFly", kind.isFly},
                            {"EnemyID", "20"}, // a machine: sparks, and it dies silently
                            {"DiamoneMax_Min", "1-4"},
                            {"HeadPathFile", "head.png"},
                            {"Blood", "1"},
                            {"CurrLevel", "1"},
                            {"Hp", kind.hp},
                            {"Defence", kind.defence}}));
}

bool TowerTest::writePicture(const std::string& name, int width, int height,
                             platform::Color4B colour) {
    return writePng(resources_.file(name), width, height, colour);
}

// A missing file and a missing key give different texts, so a failing comparison shows which of
// the two happened.
std::string TowerTest::valueIn(const std::string& path, const std::string& key) {
    platform::Dictionary* dict = platform::PropertyList::readDictionary(path);
    if (!dict) {
        return "<no file>";
    }
    platform::String* value = dict->valueForKey(key);
    return value ? value->getString() : kAbsent;
}

EnemyEntity* TowerTest::addEnemy(Point position, int id) {
    EnemyEntity* enemy = EnemyFactory::enemyEntityFromId(id);
    if (!enemy) {
        // ADD_FAILURE marks the test as failed but lets it go on, because the fatal macros cannot
        // be used in a function that returns a value. Callers get null in that case.
        ADD_FAILURE() << "enemy " << id << " cannot be made";
        return nullptr;
    }
    // The three callbacks share one target and one handler and differ only in the code, which is
    // how count tells them apart.
    enemy->setMoveInvoin(Invocation::create(events_.get(), &EnemyEvents::onEvent, 2));
    enemy->setDieInvoin(Invocation::create(events_.get(), &EnemyEvents::onEvent, 1));
    enemy->setDieBeginInvoke(Invocation::create(events_.get(), &EnemyEvents::onEvent, 3));
    enemy->setPosition(position);
    map_->addChild(enemy);
    return enemy;
}

// The aim point is 0.45 of the body height above the feet, 36 points for a height of 80. For a
// centre of (400, 360) the feet go to (400, 324).
Point TowerTest::feetFor(Point centre) {
    return centre - Point(0, 0.45f * kEnemyHeight);
}

// Copies the starts from the last seen index onwards and moves the index to the end. With three
// starts of which one was seen, it returns two, and an immediate second call returns none. Tests
// also call it just to discard earlier sounds.
std::vector<std::string> TowerTest::takeEffects() {
    std::vector<std::string> files;
    std::vector<platform::RecordingAudioBackend::Start> starts = audio_->effectStarts();
    for (std::size_t i = effectsSeen_; i < starts.size(); ++i) {
        files.push_back(starts[i].file);
    }
    effectsSeen_ = starts.size();
    return files;
}

// A tower without a body armature gives a readable text instead of a null access, so the mismatch
// shows up in the test output.
std::string TowerTest::currentMovement(MyEntity* tower) {
    platform::Armature* body = tower->getBodyArmature();
    return body ? body->getAnimation()->getCurrentMovementID() : "<no body>";
}

// Rounding to the nearest frame keeps a product just below a whole number from losing a frame, as
// a plain cast would. framesFor(0.9) is 54.
int TowerTest::framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

} // namespace tower_test
