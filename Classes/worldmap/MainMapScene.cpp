/*
 * Runs the world map scene: a map picture with moving decoration and level buttons on it, and a
 * fixed menu and gold panel in front. `init` builds all but the buttons, which `loadButtonArray`
 * adds afterwards, as it needs `map_` and `controller_`. A touched button leads through
 * `touchLevelButton` to `openLevelInfo`, which shows the level's popup. Its start button calls
 * `startGame`, which closes a door over the scene, and `closeDoolHander` then loads the battle's
 * resources and sends the battle event. The level record travels this whole way and carries the
 * chosen difficulty.
 */
#include "Classes/worldmap/MainMapScene.h"

#include <string>

#include "Classes/battle/ProLoad.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/menu/DoorLayer.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/KoUIController.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "platform/action/Actions.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
// The report names this line whatever the layout of this file, so that log filters keyed on
// it keep matching.
constexpr int kWrongElementReportLine = 133;
constexpr float kCloudSeconds = 50.0f;
// Together with the pause below, the fly comes round every 20 seconds, 10 of them in flight.
constexpr float kFlySeconds = 10.0f;
constexpr float kFlyPauseSeconds = 10.0f;

// A button without a definition or a "MapPos" is placed at the map's origin.
Point mapPosition(const LevelButton* button) {
    const LevelButtonDef* def = button->getLevelButtonDef();
    return def && def->getMapPos() ? def->getMapPos()->pointValue() : Point();
}

} // namespace

MainMapScene* MainMapScene::create() {
    return platform::createWithInit<MainMapScene>();
}

bool MainMapScene::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    map_ = platform::Sprite::create(kMapPicture);
    // With its lower left corner as anchor and placed at the origin, the map starts with its
    // coordinates equal to the scene's.
    map_->setAnchorPoint(Point(0, 0));
    map_->setPosition(Point(0, 0));
    addChild(map_);

    // The controller works on `map_`, so whatever should move with the map is added to `map_`,
    // while the menu, the gold panel, the popup and the doors are children of the scene.
    controller_ = KoUIController::controllerWithNode(map_);
    controller_->setScreenRect(platform::Rect(0, 0, 960, 640));
    controller_->setZoomIn(1.0f);
    controller_->setZoomOut(1.0f);
    addChild(controller_);

    addAmbience();
    addMenu();
    addGoldPanel();

    // The door is added once the map is complete and opens onto it, the counterpart of the closing
    // door in `startGame`.
    DoorLayer* door = DoorLayer::create();
    addChild(door, kDoorZOrder);
    door->setCurrState(false);
    door->openDoor();

    SoundBLL::sharedSound()->playbackground("data/music/mapbg.mp3");
    return true;
}

// The particles and the shop are left out if they cannot be created; the map works without them.
void MainMapScene::addAmbience() {
    if (auto* particles = platform::ParticleSystemQuad::create("data/imgs/Desktop.plist")) {
        particles->setPosition(KoPointRateMake(map_, 0.28f, 0.34f));
        particles->setPositionType(platform::ParticlePositionType::Relative);
        map_->addChild(particles);
    }

    platform::Sprite* cloud = platform::Sprite::create("data/imgs/cloud-1.png");
    cloud->setPosition(KoPointRateMake(map_, 0.4f, 0.7f));
    map_->addChild(cloud, kCloudZOrder, kCloudTag);
    moveCloud(cloud);

    platform::Sprite* fly = platform::Sprite::create("data/imgs/maphuiji.png");
    fly->setPosition(KoPointRateMake(map_, 0.4f, 0.7f));
    map_->addChild(fly, kFlyZOrder, kFlyTag);
    moveFly(fly);

    // The armature's data has to be registered first, because `create` below looks it up by the
    // name "mainshop".
    platform::ArmatureDataManager::shared().addArmatureFileInfo("data/imgs/mainshop.ExportJson");
    if (platform::Armature* shop = platform::Armature::create("mainshop")) {
        shop->getAnimation()->playByIndex(0);
        shop->setPosition(KoPointRateMake(map_, 0.5f, 0.27f));
        map_->addChild(shop);
        moveShop(shop);
    }
}

void MainMapScene::addMenu() {
    struct Entry {
        const char* normal;
        const char* selected;
        float x, y;
        void (MainMapScene::*handler)(platform::Ref*);
    };
    // Each row pairs the pictures and screen place of an item with the method it calls, so a new
    // item needs only a new row.
    const Entry entries[] = {
        {"data/imgs/hqlogo_1.png", "data/imgs/hqlogo_2.png", 0.15f, 0.15f,
         &MainMapScene::storeHander},
        {"data/imgs/jilogo_1.png", "data/imgs/jilogo_2.png", 0.85f, 0.15f,
         &MainMapScene::skillHander},
        {"data/imgs/uiexit_1.png", "data/imgs/uiexit_2.png", 0.9f, 0.87f,
         &MainMapScene::backMainMenu},
    };
    platform::Menu* menu = platform::Menu::create();
    for (const Entry& entry : entries) {
        // Copied so that the callback holds the method pointer itself; `entries` is a local table
        // and is gone when the player touches an item.
        auto handler = entry.handler;
        auto* item = platform::MenuItemImage::create(
            entry.normal, entry.selected,
            [this, handler](platform::Ref* sender) { (this->*handler)(sender); });
        item->setPosition(KoPointMake(entry.x, entry.y));
        menu->addChild(item);
    }
    // At the origin, so that the items' positions are screen positions.
    menu->setPosition(Point());
    addChild(menu, kMenuZOrder);
}

// The amount is read from the player's save once, while the scene is being built.
void MainMapScene::addGoldPanel() {
    platform::Sprite* panel = platform::Sprite::create(kGoldPanelPicture);
    panel->setPosition(KoPointMake(kGoldPanelPlace.x, kGoldPanelPlace.y));
    addChild(panel, kMenuZOrder);
    // The store's panel: its gold bar at the left, the number beside it.
    goldLabel_ = platform::LabelBMFont::create(
        std::to_string(PlayerBLL::sharePlayerBLL()->queryPlayerMoney()),
        "data/font/jintiaofont.fnt", platform::TextAlignment::Left);
    // Anchored at the middle of its left edge, so a longer number grows to the right and does not
    // run back over the gold bar.
    goldLabel_->setAnchorPoint(Point(0, 0.5f));
    goldLabel_->setPosition(KoPointRateMake(panel, 0.35f, 0.5f));
    panel->addChild(goldLabel_);
}

// Picks a height as a fraction of the map, in its upper part. A draw of 0.25 gives 0.85; a draw of
// 0.7 gives 1.3, which is too high and becomes 0.9. With even draws from 0 to 1, about six in ten
// end at 0.9.
float MainMapScene::crossingHeight() {
    double r = double(platform::random48()) / 2147483648.0; // 2^31
    double y = r + 0.6;
    if (y >= 1.0) {
        y = 0.9;
    }
    return float(y);
}

// Crosses level from the map's right edge to half a map width beyond its left edge, then calls
// itself with the same sprite. Each crossing thus gets a new height, which a plain repeating
// action would not give.
void MainMapScene::moveCloud(platform::Sprite* sprite) {
    float y = crossingHeight();
    sprite->setPosition(KoPointRateMake(map_, 1.0f, y));
    sprite->runAction(platform::Sequence::create(
        platform::MoveTo::create(kCloudSeconds, KoPointRateMake(map_, -0.5f, y)),
        platform::CallFuncN::create(
            [this](platform::Node* node) { moveCloud(static_cast<platform::Sprite*>(node)); })));
}

// Works as `moveCloud` does, but the pause comes after the flight, while the sprite is at its end
// point beyond the left edge.
void MainMapScene::moveFly(platform::Sprite* sprite) {
    float y = crossingHeight();
    sprite->setPosition(KoPointRateMake(map_, 1.0f, y));
    sprite->runAction(platform::Sequence::create(
        platform::MoveTo::create(kFlySeconds, KoPointRateMake(map_, -0.5f, y)),
        platform::DelayTime::create(kFlyPauseSeconds),
        platform::CallFuncN::create(
            [this](platform::Node* node) { moveFly(static_cast<platform::Sprite*>(node)); })));
}

// Runs once and is not repeated: over 50 seconds the shop drifts 300 right and 300 down, and it
// stays there while its own animation plays.
void MainMapScene::moveShop(platform::Armature* armature) {
    armature->runAction(platform::MoveBy::create(50.0f, Point(300, -300)));
}

// Slot i of the array holds level i + 1. The loop runs from the last level to the first, so where
// neighbours overlap at the same z order, the lower level is drawn on top.
void MainMapScene::loadButtonArray(platform::Array* array) {
    int newest = LevelBLL::sharedLevelBLL()->currCompleteLevel();
    for (int i = LevelBLL::kLevelCount - 1; i >= 0; --i) {
        auto* button = array ? array->objectAs<LevelButton>(std::size_t(i)) : nullptr;
        if (!button) {
            // A slot without a level button is reported and skipped, and the other levels still
            // get their buttons.
            platform::reportAssert("element type is wrong!", __FILE__, __func__,
                                   kWrongElementReportLine);
            continue;
        }
        Point position = mapPosition(button);
        button->setPosition(position);
        // The button uses this one invocation both for touches and for notices of its road
        // animation; `touchLevelButton` tells them apart.
        button->setTouchInvoin(Invocation::create(this, &MainMapScene::touchLevelButton, 0));
        map_->addChild(button);

        // With a newest level of 4, the button in slot 3 gets the arrow and the map is brought to
        // it. A value outside 1 to `kLevelCount` matches no slot, so there is no arrow and the
        // view stays where it is.
        if (newest == i + 1) {
            platform::Sprite* arrow = platform::Sprite::create("data/imgs/xinshoujiantou.png");
            arrow->setPosition(position + Point(kArrowOffsetX, 0));
            map_->addChild(arrow);
            auto* nudge = platform::MoveBy::create(1.0f, Point(50, 0));
            // The move is relative and followed by its reverse, so the arrow returns to its
            // starting place every two seconds and does not wander off.
            arrow->runAction(platform::RepeatForever::create(
                platform::Sequence::create(nudge, nudge->reverse())));
            controller_->screenTo(position);
        }
    }
}

void MainMapScene::touchLevelButton(platform::Ref* sender, int /*controlEvent*/) {
    auto* button = dynamic_cast<LevelButton*>(sender);
    if (!button) {
        return;
    }
    // The call itself carries only the button, so the reason has to be read from the button.
    LevelButtonEvent event = button->getEvent();
    if (event == kLevelButtonEventPathAnimateBegin || event == kLevelButtonEventPathAnimateEnd) {
        return; // a notice of the road animation, not a touch
    }
    const LevelButtonDef* def = button->getLevelButtonDef();
    openLevelInfo(def && def->getButtonID() ? def->getButtonID()->intValue() : 0);
}

// The number selects the record's file: 3 reads "data/modelData/LevelData3.plist". The popup is
// filled and given its invocation before it is added, so it is complete when it drops in, and it
// holds the reference that keeps the record alive.
void MainMapScene::openLevelInfo(int id) {
    std::string path = "data/modelData/LevelData" + std::to_string(id) + ".plist";
    LevelDataDef* level = LevelDataDefBLL::create()->createWithFile(path.c_str());
    platform::log("%s", path.c_str());

    LevelInfoLayer* info = LevelInfoLayer::create();
    info->setLevelInfo(level);
    info->setInvoke(Invocation::create(this, &MainMapScene::startGame, 0));
    addChild(info, kLevelInfoZOrder, kLevelInfoTag);
}

// Called by the popup's start button, after the chosen difficulty has been written into the level
// record.
void MainMapScene::startGame(platform::Ref* sender, int /*controlEvent*/) {
    auto* popup = dynamic_cast<LevelInfoLayer*>(sender);
    if (!popup) {
        return;
    }
    popup->setVisible(false); // it stays until the battle replaces the scene
    DoorLayer* door = DoorLayer::create();
    addChild(door, kDoorZOrder);
    // The record is handed to the door, which passes it on to `closeDoolHander`.
    door->closeDoorWithObject(this, &MainMapScene::closeDoolHander, popup->getLevel());
}

void MainMapScene::closeDoolHander(LevelDataDef* level) {
    // Comes before the event, so that the resources are loaded by the time the battle is asked
    // for.
    ProLoad::gameLoadRes();
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, level);
}

void MainMapScene::storeHander(platform::Ref* /*sender*/) {
    // The map scene is replaced and not kept underneath, so coming back takes a newly built one,
    // which reads the money again.
    platform::Director::getInstance()->replaceScene(StoreScene::scene());
}

void MainMapScene::skillHander(platform::Ref* /*sender*/) {
    platform::Director::getInstance()->replaceScene(SkillScene::scene());
}

void MainMapScene::backMainMenu(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    platform::Director::getInstance()->replaceScene(MainMenuScene::scene());
}
