/*
 * Writes a small made-up game into the resource folder and gives the tool tests their helpers.
 * writeContent supplies the map, pictures, armatures, sounds and data files, whose names and sizes
 * have to agree with one another. startBattle then sends a level through the router, and the other
 * helpers work on the battle that results: they list its enemies, put a tool layer on its map
 * layer, or count recorded sounds. A battle must therefore be running before a tool is added.
 */
#include "ToolFixture.h"

#include "Classes/battle/GameUILayer.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tools/CannonKillLayer.h"
#include "Classes/tools/FullScreenKillLayer.h"
#include "harness/BattleLevel.h"
#include "harness/ContentFiles.h"
#include "platform/armature/Armature.h"
#include "platform/core/Array.h"
#include "platform/map/TMXTiledMap.h"

namespace tools_test {

namespace {

using testing_support::csvTileLayer;
using testing_support::digitFont;
using testing_support::stringPlist;
using testing_support::writeSolidPicture;

// Every layer paints with the tileset's second tile.
constexpr int kPaintedTile = 2;

// Ten columns by six rows; the route goes right along row 2, down column 4 and right along
// row 4; two building pads.
std::string battleMap() {
    std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.0\" orientation=\"orthogonal\" width=\"10\" "
                      "height=\"6\" tilewidth=\"128\" tileheight=\"128\">\n"
                      " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"128\" "
                      "tileheight=\"128\">\n"
                      "  <image source=\"tiles.png\" width=\"256\" height=\"128\"/>\n"
                      " </tileset>\n";
    // The ground fills all 60 cells; the route and build layers mark cells by being painted there
    // and empty elsewhere.
    tmx += csvTileLayer("ground", 10, 6, [](int, int) { return kPaintedTile; });
    tmx += csvTileLayer("route", 10, 6, [](int column, int row) {
        // The three stretches share their corner tiles, (4, 2) and (4, 4), so the route has no gap
        // at the bends: 5 + 3 + 6 tiles less the 2 shared ones makes 12.
        bool route = (row == 2 && column <= 4) || (column == 4 && row >= 2 && row <= 4) ||
                     (row == 4 && column >= 4);
        return route ? kPaintedTile : 0;
    });
    tmx += csvTileLayer("build", 10, 6, [](int column, int row) {
        // Rows count from the top, so each pad lies directly above a route tile: (2, 1) above (2,
        // 2) and (6, 3) above (6, 4).
        bool pad = (row == 1 && column == 2) || (row == 3 && column == 6);
        return pad ? kPaintedTile : 0;
    });
    return tmx + "</map>\n";
}

// The picture is anchored at the middle of its bottom edge, so the body stands on the enemy's
// position instead of being centred on it. "e1_xz" holds still and loops; "e1_sw" plays once and
// fades from opaque to about half.
const char* const kEnemyArmature = R"({
  "armatures": [ { "name": "e1_b1",
    "bones": [ { "name": "body",
      "pictures": [ { "name": "data/imgs/enemy_body.png", "anchorX": 0.5, "anchorY": 0 } ] } ],
    "movements": [
      { "name": "e1_xz", "length": 12, "loop": true,
        "bones": { "body": [ { "frame": 0, "x": 0 }, { "frame": 12, "x": 0 } ] } },
      { "name": "e1_sw", "length": 24,
        "bones": { "body": [ { "frame": 0, "opacity": 255 }, { "frame": 24, "opacity": 128 } ] } }
    ] } ]
})";

// Neither movement loops, so each comes to an end. The 60-point picture grows from 30 to 90 points
// in "boobfiy" and from 60 to 120 in "boobgun", so a later frame covers more of the screen.
const char* const kBombArmature = R"({
  "armatures": [ { "name": "boob",
    "bones": [ { "name": "blast", "pictures": [ "data/imgs/fixture_blast.png" ] } ],
    "movements": [
      { "name": "boobfiy", "length": 12,
        "bones": { "blast": [ { "frame": 0, "scaleX": 0.5, "scaleY": 0.5 },
                              { "frame": 12, "scaleX": 1.5, "scaleY": 1.5 } ] } },
      { "name": "boobgun", "length": 12,
        "bones": { "blast": [ { "frame": 0, "scaleX": 1, "scaleY": 1 },
                              { "frame": 12, "scaleX": 2, "scaleY": 2 } ] } }
    ] } ]
})";

// A quarter turn brings a square back onto itself, so the loop restarts without a visible jump.
const char* const kSightArmature = R"({
  "armatures": [ { "name": "gunpaoji",
    "bones": [ { "name": "ring", "pictures": [ "data/imgs/fixture_sight.png" ] } ],
    "movements": [
      { "name": "gunpaoji", "length": 24, "loop": true,
        "bones": { "ring": [ { "frame": 0, "rotation": 0 }, { "frame": 24, "rotation": 90 } ] } }
    ] } ]
})";

} // namespace

// Map, fonts and armatures refer to pictures by file name, so a picture renamed in this table must
// be renamed there too. The sizes count as well: tiles.png has to be as large as the tileset in
// battleMap says.
void ToolTest::writeContent() {
    const struct {
        const char* name;
        int width;
        int height;
        platform::Color4B colour;
    } pictures[] = {
        {"data/maps/tiles.png", 256, 128, {70, 140, 60, 255}},
        {"data/imgs/enemy_body.png", 40, 80, {170, 40, 40, 255}},
        {"data/imgs/HPdown.png", 50, 8, {60, 0, 0, 255}},
        {"data/imgs/heath.png", 50, 8, {0, 220, 0, 255}},
        {"data/imgs/shadow.png", 60, 12, {0, 0, 0, 120}},
        {"data/imgs/kaishi_1.png", 60, 60, {250, 220, 0, 255}},
        {"data/imgs/kaishi_2.png", 60, 60, {250, 180, 0, 255}},
        {"data/imgs/kaishi_3.png", 60, 60, {250, 140, 0, 255}},
        {"data/imgs/inmapicon.png", 64, 64, {200, 0, 200, 255}},
        {"data/imgs/attackscopecircle2.png", 300, 300, {80, 120, 255, 90}},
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
        {"data/font/daojufont.png", 96, 12, {255, 255, 255, 255}},
        {"data/imgs/flyyinying.png", 240, 100, fixture_colours::kPlane},
        {"data/imgs/fixture_blast.png", 60, 60, fixture_colours::kBomb},
        {"data/imgs/fixture_sight.png", 40, 40, fixture_colours::kSight},
    };
    // The ASSERT leaves the whole method at the first picture that can't be written, so none of
    // the text files below are written then either.
    for (const auto& picture : pictures) {
        ASSERT_TRUE(writeSolidPicture(resources().file(picture.name), picture.width, picture.height,
                                      picture.colour));
    }
    resources().write("data/maps/battle.tmx", battleMap());
    resources().write("data/font/daojufont.fnt", digitFont("daojufont.png"));
    resources().write("data/imgs/e1_b1.ExportJson", kEnemyArmature);
    resources().write("data/imgs/boob.ExportJson", kBombArmature);
    resources().write("data/imgs/gunpaoji.ExportJson", kSightArmature);
    // The files hold a plain word instead of audio data: they give the names something to find,
    // not something to play.
    for (const char* sound :
         {"data/music/gamebg1.mp3", "data/geffect/19.wav", "data/geffect/okbackTouch.mp3",
          "data/geffect/fly.mp3", "data/geffect/flybomb.mp3"}) {
        resources().write(sound, "sound");
    }
    // The number in the file name and the ToolsID inside go together, so Tools3.plist describes
    // tool 3; the other fields are the same for all four.
    for (int number = 1; number <= 4; ++number) {
        resources().write("data/modelData/Tools" + std::to_string(number) + ".plist",
                          stringPlist({{"Des", "fixture tool"},
                                       {"Type", "1"},
                                       {"Price", "10"},
                                       {"Name", "tool"},
                                       {"ToolsID", std::to_string(number)},
                                       {"ToolsFunc", "5"}}));
    }
    // One enemy kind with 100 hit points and no defence. ArmPathFile "e1" is the prefix of the
    // armature and movement names above, so they have to change together.
    resources().write("data/modelData/EnemyData1.plist",
                      stringPlist({{"MoneyDrop", "10"},
                                   {"ArmPathFile", "e1"},
                                   {"DiamondDropRote", "0"},
                                   {"Speed", kEnemySpeed},
                                   {"EnemyName", "fixture"},
                                   {"IsFly", "0"},
                                   {"EnemyID", "20"}, // a machine: dies without a cry
                                   {"DiamoneMax_Min", "1-4"},
                                   {"HeadPathFile", "head.png"},
                                   {"Blood", "1"},
                                   {"CurrLevel", "1"},
                                   {"Hp", "100"},
                                   {"Defence", "0"}}));
}

// The event carries a level record that differs from the harness's default only in its waves. They
// are separated by "|", and the middle number is the size of the group: "1-3-0|1-1-0" is three
// enemies, then one.
GameBLL* ToolTest::startBattle(const std::string& enemys) {
    testing_support::BattleLevel level;
    level.enemys = enemys;
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, testing_support::battleLevelRecord(level));
    stepFrames(1);
    return game();
}

std::vector<EnemyEntity*> ToolTest::enemies() const {
    std::vector<EnemyEntity*> found;
    platform::Array* wave = game()->getCurrEnemy();
    // With no wave running the list may be null, and the result is then empty. The pointers are a
    // snapshot that keeps no enemy alive, so fetch them again after stepping frames in which
    // enemies can die.
    for (std::size_t i = 0; wave && i < wave->count(); ++i) {
        found.push_back(wave->objectAs<EnemyEntity>(i));
    }
    return found;
}

// The roster is set before the layer joins the map layer, so it is there from the first frame the
// layer runs.
FullScreenKillLayer* ToolTest::addAirstrike() {
    FullScreenKillLayer* layer = FullScreenKillLayer::create();
    layer->setEnemyRoster(game()->getEnemyRoster());
    mapLayer()->addChild(layer, kToolZOrder, kToolTag);
    return layer;
}

// Besides the roster, the mortar gets the HUD's pan control, so the battle's UI layer must exist
// by now. Both are set before the layer goes on stage.
CannonKillLayer* ToolTest::addMortar() {
    CannonKillLayer* layer = CannonKillLayer::create();
    layer->setEnemyRoster(game()->getEnemyRoster());
    layer->setPanControl(game()->getgameUILayer()->getNodeControl());
    mapLayer()->addChild(layer, kToolZOrder, kToolTag);
    return layer;
}

// Only direct children are searched, and the cast drops those that are not armatures. Hidden bombs
// are in the result too, so its size is not the number on screen.
std::vector<platform::Armature*> ToolTest::bombsOf(platform::Node* layer) {
    std::vector<platform::Armature*> bombs;
    for (const auto& child : layer->getChildren()) {
        auto* armature = dynamic_cast<platform::Armature*>(child.get());
        if (armature && armature->getName() == "boob") {
            bombs.push_back(armature);
        }
    }
    return bombs;
}

// Goes through the recording without emptying it, so to count the starts of one phase, take the
// count before it and subtract. The whole path must match, for example "data/geffect/fly.mp3".
int ToolTest::effectCount(const std::string& file) const {
    int count = 0;
    for (const auto& start : audio().effectStarts()) {
        count += start.file == file ? 1 : 0;
    }
    return count;
}

} // namespace tools_test
