/*
 * Builds the battlefield for a level and turns model events and tool choices into things on
 * screen. init comes first, because it supplies the model and flash layer that the rest relies on.
 * loadLevel then creates the map, starts the model and passes to addMarkers, which needs the map
 * already attached. The counter accessors keep nothing here and forward to the shared model, whose
 * life-lost event comes back as the red flash. Markers and the range circle are children of the
 * map and move with it, while the flash, the warning and the tools belong to the layer and stay
 * put.
 */
#include "Classes/battle/GameLayer.h"

#include "Classes/tools/CannonKillLayer.h"
#include "Classes/tools/FullScreenKillLayer.h"

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EarlyBonus.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/KoLayout.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/map/TileCoordinate.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/ArrowDirection.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/ui/AnimationHelper.h"
#include "Classes/ui/KoFlash.h"
#include "Classes/ui/KoUIController.h"
#include "platform/action/Actions.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr float kMarkerTileSize = 128.0f;

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

// A tile that does not fit is reported where it is read and then counts as (0, 0), as text
// that is not a point does.
Point tileOf(const platform::String* text, const char* key) {
    return TileCoordinate::read(text, key).value_or(Point());
}

// An absent text becomes an empty one rather than null, since the result goes straight into "%s"
// logging and the map loader.
const char* textOf(const platform::String* text) {
    return text ? text->getCString() : "";
}

} // namespace

GameLayer* GameLayer::create() {
    return platform::createWithInit<GameLayer>();
}

bool GameLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    mapBeginPos_ = Point();
    currMap_ = nullptr;
    // Goes through the setter so that the life-lost subscription exists from the start, along with
    // a model for the counter accessors.
    setModel(std::make_shared<BattleModel>());
    startMarker_ = nullptr;
    // Made once, hidden, and reused by each blink. Alpha 128 of 255 leaves the map visible through
    // the red.
    flashLayer_ = platform::LayerColor::create(platform::Color4B{128, 0, 0, 128});
    flashLayer_->setVisible(false);
    addChild(flashLayer_, kFlashZOrder, kFlashTag);
    return true;
}

// The model must not be null, because its events are used at once. Model and subscription change
// together, so the flash follows the model the layer shows.
void GameLayer::setModel(std::shared_ptr<BattleModel> model) {
    model_ = std::move(model);
    lifeLost_ = model_->events().on<LifeLost>([this](const LifeLost& lost) {
        // A loss that leaves 1 life still flashes; one that leaves 0 does not.
        if (lost.lives >= 1) {
            layerBlink(2);
        }
    });
}

void GameLayer::setEnemyRoster(std::shared_ptr<const EnemyRoster> roster) {
    // Tools receive the roster when they are created, so a new one set here reaches the tools
    // opened afterwards.
    roster_ = std::move(roster);
}

void GameLayer::setPanControl(KoUIController* control) {
    panControl_ = control;
}

int GameLayer::getCurrLive() const {
    return model_->lives();
}

void GameLayer::setCurrLive(int lives) {
    model_->setLives(lives);
}

int GameLayer::getCurrMoney() const {
    return model_->money();
}

void GameLayer::setCurrMoney(int money) {
    model_->setMoney(money);
}

int GameLayer::getMaxAttackNum() const {
    return model_->waveCount();
}

void GameLayer::setMaxAttackNum(int waves) {
    model_->setWaveCount(waves);
}

int GameLayer::getCurrAttackNum() const {
    return model_->wave();
}

void GameLayer::setCurrAttackNum(int wave) {
    model_->setWave(wave);
}

void GameLayer::onExit() {
    Layer::onExit();
    MapBLL* maps = MapBLL::sharedMapBLL();
    // The map helper is shared between battles. It is cleared just when it still holds this
    // layer's map, so a map that another battle has registered meanwhile is left alone.
    if (currMap_ && maps->gettileMap() == currMap_) {
        maps->settileMap(nullptr);
    }
}

// Meant to run once per layer, as it adds a map without taking an earlier one away.
void GameLayer::loadLevel(LevelDataDef* level) {
    const char* mapFile = textOf(level->getMapPathFile());
    platform::log("%s", mapFile);
    currMap_ = platform::TMXTiledMap::create(mapFile);
    PLATFORM_ASSERT(currMap_, "map not NULL");
    // If execution goes on past the assertion without a map, the markers are left out while the
    // model and the music still start.
    if (currMap_) {
        addChild(currMap_);
        currMap_->setPosition(Point(0, 0));
    }

    platform::log("enemysStr:%s", textOf(level->getEnemys()));
    platform::Array* waves = KoResolveArray::createEnemy(level->getEnemys());
    // The wave count is the number of entries read from the enemy text, so 12 entries give 12
    // waves. Missing lives or money count as 0.
    model_->start({intOf(level->getLevelLive()), intOf(level->getLevelMoney()),
                   static_cast<int>(waves->count()), EarlyBonus::read(level->getEarlyBonus())});

    if (currMap_) {
        addMarkers(level);
    }

    // Music alternates by level: id 3 leaves remainder 1 and plays gamebg1, id 4 leaves 0 and
    // plays gamebg2. A missing id counts as 0 and also gets gamebg2.
    const char* music =
        intOf(level->getLevelID()) % 2 != 0 ? "data/music/gamebg1.mp3" : "data/music/gamebg2.mp3";
    SoundBLL::sharedSound()->playbackground(music);
}

void GameLayer::addMarkers(LevelDataDef* level) {
    Point startTile = tileOf(level->getMapStartPos(), "MapStartPos");
    Point endTile = tileOf(level->getMapEndPos(), "MapEndPos");
    platform::TMXLayer* route = currMap_->layerNamed("route");
    // Without a "route" layer the start position keeps its earlier value, (0, 0) after init.
    if (route) {
        mapBeginPos_ = MapHelper::centerPositionAt(route, startTile, kMarkerTileSize);
    }

    MapBLL* maps = MapBLL::sharedMapBLL();
    maps->settileMap(currMap_);
    platform::PointArray* path = maps->readTileMapPath(currMap_, startTile, endTile);
    Point first = path->pointAtIndex(0);
    // A path of one point supplies both values, so index 1 is read only where it exists.
    Point second = path->count() > 1 ? path->pointAtIndex(1) : first;
    platform::log("firstPos:[%f,%f]-2[%f,%f]", first.x, first.y, second.x, second.y);

    startMarker_ = platform::Sprite::create("data/imgs/kaishi_1.png");
    startMarker_->setPosition(mapBeginPos_);
    currMap_->addChild(startMarker_, kStartMarkerZOrder, kStartMarkerTag);
    startMarker_->runAction(platform::RepeatForever::create(platform::Animate::create(
        AnimationHelper::animationWithFile("data/imgs/kaishi_", 3, 0.13f))));
    // The angle comes from the first two path points, so the marker is turned according to how the
    // path sets out.
    startMarker_->setRotation(
        static_cast<float>(ArrowDirection::create()->getRotation(first, second)));

    platform::Sprite* endIcon = platform::Sprite::create("data/imgs/inmapicon.png");
    if (route) {
        endIcon->setPosition(MapHelper::centerPositionAt(route, endTile, kMarkerTileSize));
    }
    currMap_->addChild(endIcon, kEndIconZOrder, kEndIconTag);

    platform::Sprite* rangeCircle = platform::Sprite::create("data/imgs/attackscopecircle2.png");
    rangeCircle->setVisible(false);
    // No pointer is kept to the circle: setRangeShow finds it on the map by this tag.
    currMap_->addChild(rangeCircle, kRangeCircleZOrder, kRangeCircleTag);
}

void GameLayer::showAttackTip(bool show) {
    if (startMarker_) {
        startMarker_->setVisible(show);
    }
}

void GameLayer::setRangeShow(MyEntity* tower, const Point& point, bool show) {
    platform::Node* circle = currMap_ ? currMap_->getChildByTag(kRangeCircleTag) : nullptr;
    if (!circle) {
        return;
    }
    if (!show || !tower) {
        circle->setVisible(false);
        return;
    }
    circle->setVisible(true);
    // A tower with range 225 gives 225 / 150 = 1.5, so the picture is drawn half as large again.
    circle->setScale(tower->getAttRange() / kRangeCirclePoints);
    circle->setPosition(point);
}

void GameLayer::showNoMoneyWarning() {
    platform::Sprite* warning = platform::Sprite::create("data/imgs/nomoney.png");
    warning->setPosition(KoPointMake(0.5f, 0.5f));
    addChild(warning, kNoMoneyZOrder);
    // ScaleBy multiplies and its reverse divides, so the picture goes from 1 to 1.5 and back,
    // twice, in 0.8 seconds. It then rests for 3 seconds and removes itself.
    platform::ScaleBy* grow = platform::ScaleBy::create(0.2f, 1.5f);
    platform::ScaleBy* growAgain = platform::ScaleBy::create(0.2f, 1.5f);
    warning->runAction(platform::Sequence::create(
        grow, grow->reverse(), growAgain, growAgain->reverse(), platform::DelayTime::create(3.0f),
        platform::RemoveSelf::create()));
}

void GameLayer::layerBlink(int times) {
    KoFlash::flash(flashLayer_, times);
}

void GameLayer::showAllKillGuide() {
    FullScreenKillLayer* airstrike = FullScreenKillLayer::create();
    // Set before addChild, because the airstrike starts by itself on entering the stage.
    airstrike->setEnemyRoster(roster_);
    addChild(airstrike, kToolLayerZOrder, kToolLayerTag);
}

void GameLayer::showCannonKillGuide() {
    CannonKillLayer* mortar = CannonKillLayer::create();
    mortar->setEnemyRoster(roster_);
    mortar->setPanControl(panControl_.get());
    addChild(mortar, kToolLayerZOrder, kToolLayerTag);
}

// Looks through the children on each call instead of keeping a flag, so the answer turns false as
// soon as the tool leaves the layer.
bool GameLayer::isToolUp() const {
    for (const auto& child : getChildren()) {
        if (dynamic_cast<const CannonKillLayer*>(child.get()) ||
            dynamic_cast<const FullScreenKillLayer*>(child.get())) {
            return true;
        }
    }
    return false;
}
