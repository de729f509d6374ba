/*
 * Writes a small made-up content pack and drives battles on it for the battle tests. The content
 * has to be on disk before startBattle sends a level record through the router and steps one
 * frame; the other helpers then work on the running battle, reading its wave, tapping its nodes,
 * placing towers and killing enemies. The map's route, the level's start and end tiles and the
 * file names inside the written data must agree with one another.
 */
#include "BattleFixture.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "harness/ContentFiles.h"
#include "platform/core/Array.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"

namespace battle_test {

void BattleTest::SetUp() {
    GameContentFixture::SetUp();
    // The base fixture is set up first; the battle event sent by startBattle is then routed with
    // these screens in place.
    addWorldMapScreens(*KoSystem::sharedKoSystem());
}

using platform::Point;
using testing_support::csvTileLayer;
using testing_support::digitFont;
using testing_support::stringPlist;
using testing_support::writePicture;
using testing_support::writeSolidPicture;

namespace {

// Tile ids of the fixture tileset: grass, road, building pad.
constexpr int kGrass = 1;
// Ids count from the tileset's firstgid of 1, left to right in a 384-pixel picture of 128-pixel
// tiles: 1 starts at x = 0, 2 at 128 and 3 at 256. The rectangles painted in writeContent follow
// the same order.
constexpr int kRoad = 2;
constexpr int kPad = 3;

// The road runs along row 2 from column 0 to 4, down column 4 to row 4, then right to the map's
// edge. The corners (4, 2) and (4, 4) belong to two legs each. It has to pass through the {0,2}
// and {9,4} that writeLevelFile gives as start and end.
bool onRoute(int column, int row) {
    return (row == 2 && column <= 4) || (column == 4 && row >= 2 && row <= 4) ||
           (row == 4 && column >= 4);
}

// Two pads, (2, 1) and (3, 1), lie directly above the first leg of the road, and (6, 3) directly
// above the last one, so none covers a road tile.
bool isPad(int column, int row) {
    return (row == 1 && (column == 2 || column == 3)) || (row == 3 && column == 6);
}

// Builds the map text with three layers of the same size. The picture is named without a folder,
// so tiles.png has to lie beside the map file, where writeContent puts it.
std::string battleMap(int columns, int rows) {
    std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
                      std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
                      "\" tilewidth=\"128\" tileheight=\"128\">\n"
                      " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"128\" "
                      "tileheight=\"128\">\n"
                      "  <image source=\"tiles.png\" width=\"384\" height=\"128\"/>\n"
                      " </tileset>\n";
    tmx += csvTileLayer("ground", columns, rows, [](int, int) { return kGrass; });
    // Tile id 0 means an empty cell in a TMX layer, so the grass below stays visible off the road.
    tmx += csvTileLayer("route", columns, rows,
                        [](int column, int row) { return onRoute(column, row) ? kRoad : 0; });
    tmx += csvTileLayer("build", columns, rows,
                        [](int column, int row) { return isPad(column, row) ? kPad : 0; });
    return tmx + "</map>\n";
}

// A one-bone armature whose names begin with the "e1" that writeEnemy stores as ArmPathFile. The
// anchor (0.5, 0) puts the body's origin at its bottom centre. One movement loops over 12 frames,
// shifting the body by 2 and back; the other runs 24 frames without the loop flag and fades it
// from 255 to 128.
const char* const kEnemyArmature = R"({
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
          "bones": { "body": [ { "frame": 0, "opacity": 255 }, { "frame": 24, "opacity": 128 } ] } }
      ]
    }
  ]
})";

// A short burst: 200 particles a second for 0.1 seconds gives about 20, which is also the maximum.
// Each lives 0.4 seconds, so the effect is over after roughly half a second. An angle variance of
// 180 spreads them in all directions.
const char* const kToolParticle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>20</integer>
  <key>emissionRate</key><real>200</real>
  <key>duration</key><real>0.1</real>
  <key>life</key><real>0.4</real>
  <key>speed</key><real>60</real>
  <key>angleVariance</key><real>180</real>
  <key>startSize</key><real>8</real>
</dict>
</plist>
)";

} // namespace

TestTower* TestTower::create(Point position, float range) {
    TestTower* tower = platform::createWithInit<TestTower>();
    tower->setPosition(position);
    tower->setAttRange(range);
    return tower;
}

// Only records the target and the frame number, so a test can check whom the tower chose and when
// without any damage being done.
void TestTower::attack(EnemyEntity* enemy) {
    shots.push_back({enemy, platform::Director::getInstance()->getTotalFrames()});
}

void BattleTest::writeContent() {
    const platform::Color4B grass{70, 140, 60, 255};
    const platform::Color4B road{200, 170, 110, 255};
    const platform::Color4B pad{120, 120, 130, 255};
    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for the failure itself. The fourth rectangle paints a lighter square inside the pad tile
    // with a 16-pixel border: 256 + 16 = 272, and 272 + 96 = 368 = 384 - 16.
    ASSERT_TRUE(writePicture(resources().file("data/maps/tiles.png"), 384, 128,
                             {{0, 0, 128, 128, grass},
                              {128, 0, 128, 128, road},
                              {256, 0, 128, 128, pad},
                              {272, 16, 96, 96, {150, 150, 160, 255}}}));
    resources().write("data/maps/battle.tmx", battleMap(kMapColumns, kMapRows));

    // Plain single-colour pictures at the paths the battle content uses. The two font pictures
    // must keep the names that the .fnt files written below refer to.
    const struct {
        const char* name;
        int width;
        int height;
        platform::Color4B colour;
    } pictures[] = {
        {"data/imgs/enemy_body.png", 40, 80, {170, 40, 40, 255}},
        {"data/imgs/HPdown.png", 50, 8, {60, 0, 0, 255}},
        {"data/imgs/heath.png", 50, 8, {0, 220, 0, 255}},
        {"data/imgs/shadow.png", 60, 12, {0, 0, 0, 120}},
        {"data/imgs/xiaogold.png", 30, 20, {240, 200, 0, 255}},
        {"data/font/jintiaofont.png", 96, 12, {255, 230, 90, 255}},
        {"data/font/daojufont.png", 96, 12, {255, 255, 255, 255}},
        {"data/imgs/kaishi_1.png", 60, 60, {250, 220, 0, 255}},
        {"data/imgs/kaishi_2.png", 60, 60, {250, 180, 0, 255}},
        {"data/imgs/kaishi_3.png", 60, 60, {250, 140, 0, 255}},
        {"data/imgs/inmapicon.png", 64, 64, {200, 0, 200, 255}},
        {"data/imgs/attackscopecircle2.png", 300, 300, {80, 120, 255, 90}},
        {"data/imgs/nomoney.png", 200, 60, {220, 30, 30, 255}},
        {"data/imgs/openzhandou_1.png", 120, 60, {230, 90, 20, 255}},
        {"data/imgs/openzhandou_2.png", 120, 60, {255, 130, 60, 255}},
        {"data/imgs/jiasu_1.png", 80, 40, {40, 160, 220, 255}},
        {"data/imgs/jiasu_2.png", 80, 40, {80, 190, 240, 255}},
        {"data/imgs/jiasu_3.png", 80, 40, {40, 220, 120, 255}},
        {"data/imgs/jiasu_4.png", 80, 40, {90, 240, 160, 255}},
        {"data/imgs/pausebtn.png", 50, 50, {230, 230, 230, 255}},
        {"data/imgs/pausebtn_2.png", 50, 50, {180, 180, 180, 255}},
        {"data/imgs/liveboard.png", 300, 90, {60, 40, 30, 220}},
        {"data/imgs/shengming.png", 24, 24, {240, 40, 60, 255}},
        {"data/imgs/shibing.png", 24, 24, {200, 200, 200, 255}},
        {"data/imgs/qian.png", 24, 24, {250, 210, 30, 255}},
        {"data/imgs/uiToolBar.png", 320, 90, {50, 50, 70, 220}},
        {"data/imgs/xiaogun.png", 64, 64, {110, 110, 110, 255}},
        {"data/imgs/xiaofeiji.png", 64, 64, {90, 130, 200, 255}},
        {"data/imgs/xiaoxl.png", 64, 64, {240, 240, 240, 255}},
        {"data/imgs/xiaowuzi.png", 64, 64, {170, 120, 60, 255}},
    };
    for (const auto& picture : pictures) {
        ASSERT_TRUE(writeSolidPicture(resources().file(picture.name), picture.width, picture.height,
                                      picture.colour));
    }
    resources().write("data/imgs/e1_b1.ExportJson", kEnemyArmature);
    resources().write("data/font/jintiaofont.fnt", digitFont("jintiaofont.png"));
    resources().write("data/font/daojufont.fnt", digitFont("daojufont.png"));
    resources().write("data/particle/AddToolParticle.plist", kToolParticle);
    // These files hold the word "sound" and no audio data, so they serve lookups by path but
    // cannot be decoded.
    for (const char* sound :
         {"data/music/gamebg1.mp3", "data/music/gamebg2.mp3", "data/geffect/19.wav",
          "data/geffect/okbackTouch.mp3", "data/geffect/die1.mp3", "data/geffect/die2.mp3",
          "data/geffect/die3.mp3"}) {
        resources().write(sound, "sound");
    }
    // Defaults that let a plain battle start; a test that needs other values can write the same
    // tool or enemy number again before its battle.
    for (int number = 1; number <= 4; ++number) {
        writeTool(number, "5");
    }
    writeEnemy(1, {});
}

// Only the money drop, drop rate, speed and hit points come from the kind. The id picks the file
// name and nothing else: EnemyID inside stays 20 whatever id is passed.
void BattleTest::writeEnemy(int id, const EnemyKind& kind) {
    resources().write("data/modelData/EnemyData" + std::to_string(id) + ".plist",
                      stringPlist({{"MoneyDrop", kind.moneyDrop},
                                   {"ArmPathFile", "e1"},
                                   {"DiamondDropRote", kind.dropRate},
                                   {"Speed", kind.speed},
                                   {"EnemyName", "fixture"},
                                   {"IsFly", "0"},
                                   {"EnemyID", "20"}, // a machine: dies silently
                                   {"DiamoneMax_Min", "1-4"},
                                   {"HeadPathFile", "head.png"},
                                   {"Blood", "1"},
                                   {"CurrLevel", "1"},
                                   {"Hp", kind.hp},
                                   {"Defence", "0"}}));
}

// The number goes into both the file name and ToolsID, so the two cannot disagree.
void BattleTest::writeTool(int number, const std::string& func) {
    resources().write("data/modelData/Tools" + std::to_string(number) + ".plist",
                      stringPlist({{"Des", "fixture tool"},
                                   {"Type", "1"},
                                   {"Price", "10"},
                                   {"Name", "tool"},
                                   {"ToolsID", std::to_string(number)},
                                   {"ToolsFunc", func}}));
}

// The number picks the file name while LevelID comes from the values; nothing here ties them, so
// the caller has to pass matching ones. The start and end positions are column and row on the map
// that battleMap builds.
void BattleTest::writeLevelFile(int number, const LevelValues& values) {
    resources().write("data/modelData/LevelData" + std::to_string(number) + ".plist",
                      stringPlist({{"LevelID", values.id},
                                   {"MapEndPos", "{9,4}"},
                                   {"Enemys", values.enemys},
                                   {"TitlePathFile", "title.png"},
                                   {"LevelLive", values.lives},
                                   {"LevelName", "fixture"},
                                   {"MapPathFile", "data/maps/battle.tmx"},
                                   {"MapStartPos", "{0,2}"},
                                   {"LevelStar", "0"},
                                   {"LevelDesc", "fixture level"},
                                   {"LevelLv", values.lv},
                                   {"LevelMoney", values.money}}));
}

LevelDataDef* BattleTest::levelRecord(const LevelValues& values) {
    return testing_support::battleLevelRecord(values);
}

GameBLL* BattleTest::startBattle(const LevelValues& values) {
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, levelRecord(values));
    // The controller is read only after a frame has run, which gives the router's event time to
    // bring up the battle.
    stepFrames(1);
    return game();
}

// Copies the current wave into a separate vector, so a caller may act on the enemies while the
// battle changes its own list. No wave gives an empty result, but a battle must be running, since
// game() is used unchecked.
std::vector<EnemyEntity*> BattleTest::enemies() const {
    std::vector<EnemyEntity*> found;
    platform::Array* wave = game()->getenemys();
    for (std::size_t i = 0; wave && i < wave->count(); ++i) {
        found.push_back(wave->objectAs<EnemyEntity>(i));
    }
    return found;
}

// Takes the middle in the node's own space and converts it, so the position and scale of the node
// and its parents are accounted for: a 60x60 button is hit at its local (30, 30).
Point BattleTest::screenCentreOf(platform::Node* node) {
    platform::Size size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

void BattleTest::tapNode(platform::Node* node) {
    tap(screenCentreOf(node));
}

// Rows count from the top while y grows upwards, so the row is turned over: the bottom row,
// kMapRows - 1, gives y = kTile / 2, and row 0 gives (kMapRows - 1) * kTile + kTile / 2. The
// result is the tile's centre, converted from map space to the screen.
Point BattleTest::screenOfTile(int column, int row) const {
    return map()->convertToWorldSpace(
        Point(column * kTile + kTile / 2, (kMapRows - row - 1) * kTile + kTile / 2));
}

// The position is in the map's space, as the tower becomes its child. It must also join the
// controller's getmys list: being on the map alone would not enter it there.
TestTower* BattleTest::addTower(Point position, float range) {
    TestTower* tower = TestTower::create(position, range);
    map()->addChild(tower);
    game()->getmys()->addObject(tower);
    return tower;
}

void BattleTest::killWave() {
    // The loop walks the copy made by enemies(), so a death that alters the battle's wave does not
    // disturb it.
    for (EnemyEntity* enemy : enemies()) {
        enemy->die();
    }
    // Runs a little over two seconds of frames so that what the deaths set off can play out before
    // the caller checks the battle.
    stepSeconds(2.1);
}

} // namespace battle_test
