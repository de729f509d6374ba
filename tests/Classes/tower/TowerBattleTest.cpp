/*
 * Runs one wave against one tower of each of the four kinds and checks that it is wiped out. The
 * fixture writes a map, fonts, tools, towers and enemies into the resource folder, and startBattle
 * sends a level through the router so that the real controller builds the battle. buildOn places
 * towers directly, without a purchase, and the test then steps frames until the wave number moves
 * on. Lives, money and recorded sounds show how the wave ended.
 */
#include <string>
#include <vector>

#include "Classes/battle/BattleScreens.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"
#include "TowerFixture.h"
#include "harness/BattleLevel.h"
#include "harness/ContentFiles.h"
#include "platform/core/Array.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/BitmapFont.h"

namespace tower_test {
namespace {

using platform::Point;

// The same sizes stand as plain numbers in the map text of battleMap, so a change here needs one
// there as well.
constexpr int kColumns = 10;
constexpr int kRows = 6;
constexpr float kTile = 128;

// The route runs from tile (0, 2) right to (4, 2), down to (4, 4) and right to (9, 4).
bool onRoute(int column, int row) {
    // Tile (4, 3) is on the route through the second part alone, while (4, 2) and (4, 4) belong to
    // two parts, which joins the stretches.
    return (row == 2 && column <= 4) || (column == 4 && row >= 2 && row <= 4) ||
           (row == 4 && column >= 4);
}

// One building pad for each tower kind, beside the route.
bool isPad(int column, int row) {
    // Each pad touches the route: (2, 1) and (6, 3) lie above it, (3, 3) to the left of its
    // downward stretch and (5, 5) below its last one.
    return (column == 2 && row == 1) || (column == 3 && row == 3) || (column == 6 && row == 3) ||
           (column == 5 && row == 5);
}

// Cells that `filled` rejects get 0, the empty tile. The parameter is a plain function pointer, so
// a lambda passed here can't capture anything.
std::string layer(const char* name, bool (*filled)(int, int), int gid) {
    return testing_support::csvTileLayer(name, kColumns, kRows, [filled, gid](int column, int row) {
        return filled(column, row) ? gid : 0;
    });
}

// The 384-point picture holds three 128-point tiles, so tile numbers 1, 2 and 3 give each layer
// its own.
std::string battleMap() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"10\" height=\"6\" "
           "tilewidth=\"128\" tileheight=\"128\">\n"
           " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"128\" tileheight=\"128\">\n"
           "  <image source=\"tiles.png\" width=\"384\" height=\"128\"/>\n"
           " </tileset>\n" +
           layer(
               "ground", [](int, int) { return true; }, 1) +
           layer("route", onRoute, 2) + layer("build", isPad, 3) + "</map>\n";
}

// A battle on a 10 x 6 map with the fixture towers and enemies, run by the real controller
// through the router.
class TowerBattleTest : public TowerTest {
protected:
    // The base comes first because it prepares the resource folder written to here. The player and
    // level stores are purged at the end, so that the battle starts without data left by an
    // earlier test.
    void SetUp() override {
        TowerTest::SetUp();
        addBattleScreens(*KoSystem::sharedKoSystem());
        ASSERT_TRUE(writePicture("data/maps/tiles.png", 384, 128, {70, 140, 60, 255}));
        resources().write("data/maps/battle.tmx", battleMap());
        ASSERT_TRUE(writePicture("data/font/daojufont.png", 96, 12, {255, 255, 255, 255}));
        ASSERT_TRUE(writePicture("data/font/jintiaofont.png", 96, 12, {255, 230, 90, 255}));
        resources().write("data/font/daojufont.fnt", testing_support::digitFont("daojufont.png"));
        resources().write("data/font/jintiaofont.fnt",
                          testing_support::digitFont("jintiaofont.png"));
        for (int number = 1; number <= 4; ++number) {
            resources().write("data/modelData/Tools" + std::to_string(number) + ".plist",
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                              "<dict><key>Des</key><string>tool</string><key>Type</key>"
                              "<string>1</string><key>Price</key><string>10</string><key>Name"
                              "</key><string>tool</string><key>ToolsID</key><string>" +
                                  std::to_string(number) +
                                  "</string><key>ToolsFunc</key><string>5</string></dict>"
                                  "</plist>\n");
        }
        for (int kind = 1; kind <= 4; ++kind) {
            writeTowerData(kind, {{"AttackRange", "260"}, {"AttFreq", "0.5"}});
        }
        writeEnemyData(1, {.hp = "400"}); // tough enough to walk past every tower
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
    }

    // The battle and the map are cleared from their singletons before the base takes the stage
    // down; the cached fonts go after it, once the scene's labels should no longer need them.
    void TearDown() override {
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        TowerTest::TearDown();
        platform::BitmapFont::purgeCachedFonts();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
    }

    // Returns whatever battle the router holds after one frame, which may be null, so callers
    // check it.
    GameBLL* startBattle(const std::string& waves) {
        testing_support::BattleLevel level;
        level.enemys = waves;
        KoSystem::sharedKoSystem()->sendEvent(kEventBattle,
                                              testing_support::battleLevelRecord(level));
        stepFrames(1);
        return KoSystem::sharedKoSystem()->getgameBLL();
    }

    // What the controller does with a tower bought on a building tile.
    static void buildOn(GameBLL* game, MyEntity* tower, int column, int row) {
        // Rows count from the top but points from the bottom. Tile (2, 1) has its lower left
        // corner at (256, (6 - 1 - 1) * 128) = (256, 512), and the tower stands at its centre,
        // (320, 576).
        Point corner(column * kTile, (kRows - row - 1) * kTile);
        tower->setPosition(corner + Point(kTile / 2, kTile / 2));
        tower->settileRect(platform::Rect(corner.x, corner.y, kTile, kTile));
        // The tower gets its place and the enemy roster before build() is called and before it
        // joins the map, so both are known from its first frame.
        tower->setEnemyRoster(game->getEnemyRoster());
        tower->build();
        game->getgameLayer()->getcurrMap()->addChild(tower, GameBLL::kNewTowerZOrder,
                                                     GameBLL::kNewTowerTag);
        // The map draws the tower, while this list is how the battle knows of it; a tower needs
        // both. No money is taken, which the sum expected in the test relies on.
        game->getmys()->addObject(tower);
    }
};

TEST_F(TowerBattleTest, FourTowersKillAWaveBeforeItReachesTheEnd) {
    GameBLL* game = startBattle("1-4-0|1-1-0");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getgameLayer()->getcurrMap(), nullptr);
    buildOn(game, TowerObject::create(), 2, 1);
    buildOn(game, TbObject::create(), 3, 3);
    buildOn(game, TcObject::create(), 6, 3);
    buildOn(game, TdObject::create(), 5, 5);
    // The result is dropped: sounds made while building should not be mistaken for shots later.
    takeEffects();

    game->attack(1);
    GameLayer* battle = game->getgameLayer();
    int frames = 0;
    // Steps one frame at a time to stop as soon as the wave number changes. The limit, 30 seconds'
    // worth of frames, keeps a wave that never ends from hanging the test.
    while (battle->getCurrAttackNum() == 1 && frames < framesFor(30)) {
        stepFrames(1);
        ++frames;
    }

    EXPECT_EQ(battle->getCurrAttackNum(), 2) << "the first wave is not over after 30 s";
    // With no life lost and 200 + 4 * 10 = 240 money, all four enemies were killed and paid for;
    // one that got through would change both numbers.
    EXPECT_EQ(battle->getCurrLive(), 10);
    EXPECT_EQ(battle->getCurrMoney(), 200 + 4 * 10);
    std::vector<std::string> sounds = takeEffects();
    // One shot sound for each kind of tower, so a tower that stayed silent fails the test even if
    // the others finished the wave without it.
    for (const char* shot : {"data/geffect/gun1.mp3", "data/geffect/jigun1.mp3",
                             "data/geffect/bomb1.mp3", "data/geffect/leiji1.mp3"}) {
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), shot), sounds.end()) << shot;
    }
}

} // namespace
} // namespace tower_test
