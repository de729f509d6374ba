/*
 * Runs one battle by holding its model, roster, towers and layers and passing calls between the
 * parts that work on them. createGameScene has to come before gameStart, which loads the level
 * into the layers made there. Each frame update steps the units. Enemy reports pass through
 * enemyEventHander to EnemyReports, whose callbacks come back as gameOver or attackFinish, and
 * attackFinish goes on to the next attack or to gameWin. Taps and popup answers are handed to the
 * rings.
 */
#include "Classes/battle/GameBLL.h"

#include <algorithm>

#include "Classes/battle/BattleEndSounds.h"
#include "Classes/battle/BattleRings.h"
#include "Classes/battle/BattleTutorial.h"
#include "Classes/battle/BattleUnits.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/battle/WaveLauncher.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/MapBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/ui/KoUIController.h"
#include "platform/action/ActionManager.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/PointArray.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

using platform::Array;
using platform::Point;

namespace {

// A missing text counts as 0.
int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

// The parts receive this controller before init has run: model_, roster_ and mys_ are still null
// here, so a part's constructor must not ask the battle for them.
GameBLL::GameBLL()
    : rings_(std::make_unique<BattleRings>(*this)), waves_(std::make_unique<WaveLauncher>(*this)),
      units_(std::make_unique<BattleUnits>(*this)) {}

GameBLL* GameBLL::create() {
    return platform::createWithInit<GameBLL>();
}

GameBLL::~GameBLL() {
    // Null when init has not run. All the cleanup happens in this body, before any member is
    // destroyed, because the rings reach the battle through this controller.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(this);
    }
    // The HUD outlives this controller while its scene is still on stage for the rest of
    // the frame; it must not call back into a controller that is gone.
    if (gameUILayer_) {
        gameUILayer_->setgamebll(nullptr);
    }
    // An open build or upgrade popup calls back into this controller: it must not be touched
    // once the controller is gone.
    clearBuilderWindow();
}

bool GameBLL::init() {
    gameLayer_ = nullptr;
    gameUILayer_ = nullptr;
    level_ = nullptr;
    enemyData_ = nullptr;
    enemyPath_ = nullptr;
    // An empty wave rather than none, so that the tools and the towers can always walk it.
    roster_ = std::make_shared<EnemyRoster>();
    mys_ = Array::create();
    model_ = std::make_shared<BattleModel>();
    // The sounds and the statistics both listen to the model's events, so the model has to exist
    // before them.
    endSounds_ = std::make_unique<BattleEndSounds>(model_->events());
    statsHearing_ = stats_.listen(model_->events());
    // The callbacks capture this controller, which owns reports_, so they last no longer than it
    // does. The map is looked up at each call because no layer exists yet during init.
    reports_ = std::make_unique<EnemyReports>(
        EnemyReports::Battle{model_, roster_, [this] { return gameLayer_->getcurrMap(); },
                             [this] { gameOver(); }, [this] { attackFinish(model_->wave()); }});
    // Replaces the constructor's launcher with one made once the model and the roster exist.
    waves_ = std::make_unique<WaveLauncher>(*this);
    platform::Director* director = platform::Director::getInstance();
    actionManager_ = director->getActionManager();
    scheduler_ = director->getScheduler();
    // Updates are scheduled from creation on, before any map is loaded; BattleUnits::step returns
    // early until there is one.
    scheduler_->scheduleUpdateForTarget(this, 0, false);
    return true;
}

GameLayer* GameBLL::getgameLayer() const {
    return gameLayer_.get();
}

void GameBLL::setgameLayer(GameLayer* layer) {
    gameLayer_ = layer;
}

GameUILayer* GameBLL::getgameUILayer() const {
    return gameUILayer_.get();
}

BattleHud* GameBLL::hud() const {
    return gameUILayer_.get();
}

void GameBLL::setgameUILayer(GameUILayer* layer) {
    gameUILayer_ = layer;
}

LevelDataDef* GameBLL::getlevel() const {
    return level_.get();
}

void GameBLL::setlevel(LevelDataDef* level) {
    level_ = level;
}

Array* GameBLL::getEnemyData() const {
    return enemyData_.get();
}

void GameBLL::setEnemyData(Array* waves) {
    enemyData_ = waves;
}

platform::PointArray* GameBLL::getEnemyPath() const {
    return enemyPath_.get();
}

void GameBLL::setEnemyPath(platform::PointArray* path) {
    enemyPath_ = path;
}

Array* GameBLL::getenemys() const {
    return roster_->list();
}

void GameBLL::setenemys(Array* enemies) {
    // Swaps the list inside the shared roster, not the roster itself, so that the parts holding
    // the roster see the new wave too.
    roster_->setList(enemies);
}

Array* GameBLL::getmys() const {
    return mys_.get();
}

void GameBLL::setmys(Array* towers) {
    mys_ = towers;
}

Array* GameBLL::getCurrEnemy() const {
    return roster_->list();
}

platform::Scene* GameBLL::createGameScene() {
    platform::Scene* scene = platform::Scene::create();
    setgameLayer(GameLayer::create());
    gameLayer_->setModel(model_);
    gameLayer_->setEnemyRoster(roster_);
    scene->addChild(gameLayer_.get());
    setgameUILayer(GameUILayer::create());
    // The HUD keeps a way back to this controller, which the destructor cuts again by setting it
    // to null.
    gameUILayer_->setgamebll(this);
    scene->addChild(gameUILayer_.get());
    return scene;
}

void GameBLL::gameStart(LevelDataDef* level) {
    setlevel(level);
    gameLayer_->loadLevel(level);
    platform::TMXTiledMap* map = gameLayer_->getcurrMap();
    if (!map) {
        return; // reported by the map layer; nothing of the battle works without its map
    }
    MapBLL::sharedMapBLL()->settileMap(map);

    gameUILayer_->initScaleController(map);
    // The same node control serves the map layer's panning and the move to the map's starting
    // position below.
    gameLayer_->setPanControl(gameUILayer_->getNodeControl());
    gameUILayer_->setUiDataView();
    gameUILayer_->getNodeControl()->screenTo(gameLayer_->getMapBeginPos());

    gameUILayer_->setAttackNum(model_->wave(), model_->waveCount());

    gameUILayer_->refreshWaveCall();

    // Both numbers must be 1. A record lacking either text reads as 0 there and opens no tutorial.
    if (intOf(level->getLevelLv()) == 1 && intOf(level->getLevelID()) == 1) {
        gameUILayer_->addChild(createBattleTutorial(), kGuideZOrder, kGuideTag);
    }
}

void GameBLL::update(float dt) {
    units_->step(dt);
}

void GameBLL::collisions() {
    units_->aim();
}

void GameBLL::attack(int n) {
    // Asserted here, where the log has always placed a broken wave call.
    PLATFORM_ASSERT(n > 0, "attackID must >0");
    PLATFORM_ASSERT(level_, "m_level not NULL");
    waves_->launch(n);
}

bool GameBLL::wavesStarted() const {
    return model_->wavesStarted();
}

int GameBLL::getEarlyBonusPaid() const {
    return model_->earlyBonusPaid();
}

float GameBLL::getGameSpeed() const {
    return model_->speed();
}

float GameBLL::enteredShare() const {
    return waves_->enteredShare();
}

bool GameBLL::canCallEarly() const {
    return waves_->canCallEarly();
}

bool GameBLL::callNextWaveEarly() {
    return waves_->callNextWaveEarly();
}

void GameBLL::attackFinish(int n) {
    (void)n; // the wave numbers are the model's
    // The HUD hears of the next wave before it is launched: a wave without enemies ends inside
    // attack, and the later wave it leads to must keep the last word on the HUD.
    const int next = model_->nextWave();
    // Zero means that no wave is left, which is why wave numbers start at 1.
    if (next == 0) {
        gameWin();
        return;
    }
    // Nothing may follow this call that counts on wave next still running: if wave 3 is empty and
    // wave 4 is not, attack(3) comes back through attackFinish and launches wave 4 before it
    // returns.
    attack(next);
}

void GameBLL::enemyEventHander(platform::Ref* sender, int code) {
    auto* enemy = dynamic_cast<EnemyEntity*>(sender);
    PLATFORM_ASSERT(enemy, "EnemyEntity not null");
    if (enemy) {
        reports_->report(*enemy, code);
    }
}

void GameBLL::setGameSpeed(float speed) {
    // Reaches only the units that exist now and leaves the model's recorded speed alone, so
    // gameOver can pass 0 without changing what getGameSpeed reads.
    units_->setSpeed(speed);
}

void GameBLL::setFastForward() {
    // The model decides the new speed first; the units are then given its result, so the two
    // agree.
    model_->toggleSpeed();
    setGameSpeed(model_->speed());
}

void GameBLL::setGamePause(bool pause) {
    model_->setPaused(pause);
    // Resuming sets 1 even at double speed, because fast forward acts through the units' own speed
    // and not through this scale.
    scheduler_->setTimeScale(pause ? 0.0f : 1.0f);
}

bool GameBLL::isBattleOver() const {
    return model_->isOver();
}

void GameBLL::gameWin() {
    // The first outcome stands: a second win, or a win after a loss, changes nothing. gameOver has
    // the same guard.
    if (isBattleOver()) {
        return;
    }
    // Nothing is built or sold once the battle is decided.
    dismissBuilderWindow();
    model_->win();
    WinLayer* win = WinLayer::create();
    win->setStats(stats_);
    gameUILayer_->addChild(win, kEndPopupZOrder, kEndPopupTag);
    win->addStar(model_->stars());
    // The record takes the stars as text, 3 becoming "3", before it is handed to saveLevelInfo;
    // the other way round, the save would be given the record with its earlier star value.
    level_->setLevelStar(platform::String::createWithFormat("%d", model_->stars()));
    LevelBLL::sharedLevelBLL()->saveLevelInfo(level_.get());
    // After the store: the popup offers the next level once the win has opened it.
    win->setLevel(level_.get());
}

void GameBLL::gameOver() {
    if (isBattleOver()) {
        return;
    }
    dismissBuilderWindow();
    model_->lose();
    PopLoseLayer* lose = PopLoseLayer::create();
    lose->setStats(stats_);
    gameUILayer_->addChild(lose, kEndPopupZOrder, kEndPopupTag);
    // Only the units are set to 0. The scheduler's time scale is left as it is, so the popup is
    // not frozen with them.
    setGameSpeed(0.0f);
}

bool GameBLL::touchBegan(platform::Touch* touch) {
    (void)touch;
    return false;
}

void GameBLL::touchEndedOne(platform::Touch* touch) {
    rings_->tap(touch);
}

MyEntity* GameBLL::alreadybuildMyEntity(const platform::Rect& tileRect) {
    for (const platform::RefPtr<platform::Ref>& item : mys_->snapshot()) {
        auto* tower = dynamic_cast<MyEntity*>(item.get());
        if (!tower) {
            PLATFORM_ASSERT(tower, "my not NULL");
            continue;
        }
        // The whole rectangle has to be equal; a tower on a neighbouring or overlapping tile does
        // not count as standing here.
        if (tower->gettileRect() == tileRect) {
            return tower;
        }
    }
    return nullptr;
}

void GameBLL::clearBuilderWindow() {
    rings_->clear();
}

platform::Node* GameBLL::getBuilderWindow() const {
    return rings_->open();
}

bool GameBLL::dismissBuilderWindow() {
    return rings_->dismiss();
}

void GameBLL::builderTower(platform::Ref* sender, int event) {
    (void)event;
    // Any other sender, null included, is ignored.
    if (auto* popup = dynamic_cast<PopBuilderLayer*>(sender)) {
        rings_->answerBuilder(*popup, popup->getTag());
    }
}

void GameBLL::upTower(platform::Ref* sender, int event) {
    (void)event;
    auto* popup = dynamic_cast<PopUpLayer*>(sender);
    if (popup) {
        rings_->answerUpgrade(*popup, popup->getTag());
    } else if (gameLayer_) {
        // Without a popup there is no tower to act on, so only the range circle is hidden. The
        // check on gameLayer_ covers a call made before createGameScene.
        gameLayer_->setRangeShow(nullptr, Point(0, 0), false);
    }
}
