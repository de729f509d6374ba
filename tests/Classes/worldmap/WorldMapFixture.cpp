/*
 * Supplies the content and the helpers that the world-map tests stand on. writeContent() fills the
 * content folder with pictures, sounds and level files whose sizes and places are chosen so that
 * tests can work out positions by arithmetic. win() and settleRoads() change the shared LevelBLL
 * and belong before showWorldMap(), which sends the router's event and remembers the map in map_.
 * button(), levelInfo() and arrows() then search that map, while the tap helpers turn nodes into
 * screen points.
 */
#include "WorldMapFixture.h"

#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "harness/ContentFiles.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace worldmap_test {

// The router must know the world-map screens before showWorldMap() sends its event, so they are
// added here for every test.
void WorldMapTest::SetUp() {
    GameContentFixture::SetUp();
    addWorldMapScreens(*KoSystem::sharedKoSystem());
}

using platform::Point;

// Levels stand 140 apart in one row: level 1 at x 150, level 7 at 990, level 12 at 1690, all
// inside the 1920 wide map.
Point WorldMapTest::mapPos(int level) {
    return Point(150.0f + 140.0f * float(level - 1), 320.0f);
}

// Half the spacing to the left, so the road lies midway between two levels; for level 2 that is x
// 220, between 150 and 290.
Point WorldMapTest::roadPos(int level) {
    return mapPos(level) - Point(70, 0);
}

// Runs through 0 to 3 and starts again: level 2 gives 0, level 5 gives 3, level 6 gives 0. Level 1
// would give -1, so it must not be asked for; writeContent() writes 0 for it.
int WorldMapTest::roadDirection(int level) {
    return (level - 2) % 4;
}

void WorldMapTest::writeContent() {
    // The sizes matter to the tests: touches aim at the centres of these pictures, and the place
    // of the lock hint is worked out from its width of 300 and the 100 of the difficulty buttons.
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {
        {MainMapScene::kMapPicture, int(kMapWidth), int(kMapHeight)},
        {"data/imgs/liangxing.png", 40, 40},
        {"data/imgs/anxing.png", 40, 40},
        {"data/imgs/xqiang.png", int(kPlateWidth), int(kPlateHeight)},
        {"data/imgs/xingxing.png", 10, 10},
        {"data/imgs/road_open.png", 200, 100},
        {"data/imgs/road_close.png", 200, 100},
        {"data/imgs/xinshoujiantou.png", 30, 20},
        {"data/imgs/cloud-1.png", 100, 50},
        {"data/imgs/maphuiji.png", 40, 20},
        {"data/imgs/hqlogo_1.png", 80, 80},
        {"data/imgs/hqlogo_2.png", 80, 80},
        {"data/imgs/jilogo_1.png", 80, 80},
        {"data/imgs/jilogo_2.png", 80, 80},
        {"data/imgs/uiexit_1.png", 80, 80},
        {"data/imgs/uiexit_2.png", 80, 80},
        {"data/imgs/door1.png", 960, 420},
        {"data/imgs/door2.png", 960, 420},
        {"data/imgs/levelinfobg.png", 600, 400},
        {"data/imgs/shutbtn1_1.png", 40, 40},
        {"data/imgs/shutbtn1_2.png", 40, 40},
        {"data/imgs/startgame1_1.png", 120, 50},
        {"data/imgs/startgame1_2.png", 120, 50},
        {"data/imgs/starbg.png", 150, 50},
        {"data/imgs/star.png", 30, 30},
        {"data/imgs/easebtn1_1.png", 100, 40},
        {"data/imgs/easebtn1_2.png", 100, 40},
        {"data/imgs/normalbtn1_1.png", 100, 40},
        {"data/imgs/normalbtn1_2.png", 100, 40},
        {"data/imgs/normalbtn1_3.png", 100, 40},
        {"data/imgs/easebtn1_3.png", 100, 40},
        {"data/imgs/hardbtn1_3.png", 100, 40},
        {"data/imgs/lockhint2.png", 300, 50},
        {"data/imgs/lockhint3.png", 300, 50},
        {"data/imgs/levelnumber.png", 40, 24},
        {"data/imgs/qianlan.png", 200, 50},
        {"data/imgs/hardbtn1_1.png", 100, 40},
        {"data/imgs/hardbtn1_2.png", 100, 40},
        {"data/imgs/title.png", 100, 100},
        {"data/imgs/popuplayer/bg.png", 300, 150},
        {"data/imgs/popuplayer/pop_button1.png", 100, 40},
        {"data/imgs/popuplayer/pop_button2.png", 100, 40},
    };
    for (const auto& picture : pictures) {
        // A failed assertion leaves this function at once, so the remaining files are not written;
        // the name in the message tells which picture it was.
        ASSERT_TRUE(testing_support::writeSolidPicture(
            resources().file(picture.name), picture.width, picture.height, {90, 140, 60, 255}))
            << picture.name;
    }

    for (const char* sound : {"data/geffect/okbackTouch.mp3", "data/geffect/doorclose.mp3",
                              "data/music/mapbg.mp3", "data/music/mainbg.mp3"}) {
        resources().write(sound, "not really audio");
    }

    // Fractions are cut off, so positions should be whole numbers; level 2 is written as
    // {290,320}.
    auto point = [](Point p) {
        return "{" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "}";
    };
    for (int level = 1; level <= LevelBLL::kLevelCount; ++level) {
        std::string id = std::to_string(level);
        // Level 1 has nothing before it, so its file carries empty road pictures and zeros for
        // place and direction.
        bool road = level > 1;
        resources().write("data/modelData/LevelButton" + id + ".plist",
                          testing_support::stringPlist(
                              {{"MapPos", point(mapPos(level))},
                               {"OpenPathFile", road ? "data/imgs/road_open.png" : ""},
                               {"ClosePathFile", road ? "data/imgs/road_close.png" : ""},
                               {"PathPos", road ? point(roadPos(level)) : "{0,0}"},
                               {"PathDirection", std::to_string(road ? roadDirection(level) : 0)},
                               {"ButtonID", id}}));
        // Every record starts with LevelLv "1". Tests lean on this: closing the popup must leave
        // it so, while starting a battle on normal must turn it into "2".
        resources().write("data/modelData/LevelData" + id + ".plist",
                          testing_support::stringPlist({{"LevelID", id},
                                                        {"MapEndPos", "{1,1}"},
                                                        {"Enemys", "1-1-1"},
                                                        {"TitlePathFile", "data/imgs/title.png"},
                                                        {"LevelLive", "10"},
                                                        {"LevelName", "Level " + id},
                                                        {"MapPathFile", "data/maps/none.tmx"},
                                                        {"MapStartPos", "{0,0}"},
                                                        {"LevelStar", "0"},
                                                        {"LevelDesc", "About level " + id},
                                                        {"LevelLv", "1"},
                                                        {"LevelMoney", "100"}}));
    }
}

// Only the level, the difficulty and the stars are filled in, as text just like in the level
// files. It goes through the shared LevelBLL, so a map built afterwards sees the win.
void WorldMapTest::win(int level, LevelLv lv, int stars) {
    LevelDataDef* record = LevelDataDef::create();
    record->setLevelID(platform::String::createWithFormat("%d", level));
    record->setLevelLv(platform::String::createWithFormat("%d", int(lv)));
    record->setLevelStar(platform::String::createWithFormat("%d", stars));
    LevelBLL::sharedLevelBLL()->saveLevelInfo(record);
}

void WorldMapTest::settleRoads() {
    // The animation mark is cleared before refreshData(), so the refresh already works with the
    // settled state.
    LevelBLL::sharedLevelBLL()->setPathAnimate(0);
    LevelBLL::sharedLevelBLL()->refreshData();
}

MainMapScene* WorldMapTest::showWorldMap() {
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
    // The new scene becomes the running one only with the next frame.
    stepFrames(1);
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    // Cleared first, so that a failed change of screen yields null and not the map of an earlier
    // call. The pointer owns nothing and is good only while that map is on stage.
    map_ = nullptr;
    if (scene && scene->getChildrenCount() > 0) {
        map_ = dynamic_cast<MainMapScene*>(scene->getChildren()[0].get());
    }
    return map_;
}

void WorldMapTest::waitForDoor() {
    // The arrival test finds the door gone after this same time; a touch made sooner would go to
    // the door.
    stepSeconds(0.6);
}

// Matches by ButtonID and not by child order, since the map picture also holds arrows and other
// nodes. Null when no map is shown or no button has that ID.
LevelButton* WorldMapTest::button(int level) const {
    if (!map_) {
        return nullptr;
    }
    for (const auto& child : map_->getMap()->getChildren()) {
        auto* found = dynamic_cast<LevelButton*>(child.get());
        if (found && found->getLevelButtonDef()->getButtonID()->intValue() == level) {
            return found;
        }
    }
    return nullptr;
}

LevelInfoLayer* WorldMapTest::levelInfo() const {
    return map_ ? dynamic_cast<LevelInfoLayer*>(map_->getChildByTag(MainMapScene::kLevelInfoTag))
                : nullptr;
}

// Takes the middle of the node's own area, (50, 20) for a 100 x 40 button, and carries it through
// its parents, so a panned map or a moved popup is allowed for.
Point WorldMapTest::screenCentre(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

// The node has to be on screen: level 12 at x 1690 lies beyond the 960 wide window until the map
// is scrolled.
void WorldMapTest::tapNode(const platform::Node* node) {
    tap(screenCentre(node));
}

platform::Sprite* WorldMapTest::starPlate(const LevelButton* button) {
    platform::MenuItemImage* item = button->getButtonItem();
    for (const auto& child : item->getChildren()) {
        platform::Node* node = child.get();
        // The item's state pictures are children too, so they are ruled out by pointer. The first
        // child left over is taken as the plate, and null comes back if it is not a sprite.
        if (node != item->getNormalImage() && node != item->getSelectedImage() &&
            node != item->getDisabledImage()) {
            return dynamic_cast<platform::Sprite*>(node);
        }
    }
    return nullptr;
}

// Looks at direct children only and keeps their order; an empty result means that no child has the
// tag.
std::vector<platform::Node*> WorldMapTest::childrenWithTag(const platform::Node* node, int tag) {
    std::vector<platform::Node*> found;
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == tag) {
            found.push_back(child.get());
        }
    }
    return found;
}

// Needs a map from a successful showWorldMap(), as map_ is used unchecked. The cast drops untagged
// children that are not sprites.
std::vector<platform::Sprite*> WorldMapTest::arrows() const {
    std::vector<platform::Sprite*> found;
    for (platform::Node* child : childrenWithTag(map_->getMap(), platform::Node::kInvalidTag)) {
        if (auto* sprite = dynamic_cast<platform::Sprite*>(child)) {
            found.push_back(sprite);
        }
    }
    return found;
}

// Lists files in the order they were started and keeps repeats, which the tests rely on when they
// count touch sounds.
std::vector<std::string> WorldMapTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& start : audio().effectStarts()) {
        files.push_back(start.file);
    }
    return files;
}

} // namespace worldmap_test
