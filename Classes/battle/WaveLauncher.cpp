/*
 * Brings waves of enemies onto the map, either when asked for by number or early at the player's
 * call. Launching reads the level's wave data and path on first use and leaves both with the
 * battle stage for later waves; it then creates the wave's enemies, wires their reports to the
 * stage and sends them off one behind another. The newest wave is also remembered here, because
 * the early call is allowed only once that wave has fully entered. The stage holds the combined
 * list of enemies, and the model decides which wave comes next.
 */
#include "Classes/battle/WaveLauncher.h"

#include <vector>

#include "Classes/battle/BattleStage.h"
#include "Classes/battle/EnemyReports.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/TileCoordinate.h"
#include "Classes/ui/Invocation.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/PointArray.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"

using platform::Array;
using platform::Point;

namespace {

// A text the level leaves out counts as 0, here and in floatOf, so callers need no null check of
// their own.
int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

float floatOf(const platform::String* text) {
    return text ? text->floatValue() : 0.0f;
}

// A tile that does not fit is reported where it is read and then counts as (0, 0), as text
// that is not a point does.
Point tileOf(const platform::String* text, const char* key) {
    return TileCoordinate::read(text, key).value_or(Point());
}

} // namespace

WaveLauncher::WaveLauncher(BattleStage& battle) : battle_(battle) {}

// Makes a fresh invocation for each event of each enemy; the code tells the stage which event it
// was. The lambda holds a plain reference, so the stage has to outlive the enemies that carry
// these invocations.
Invocation* WaveLauncher::report(int code) {
    BattleStage& battle = battle_;
    // The controller is the invocations' target, as it always was; it is not retained.
    return Invocation::create(
        dynamic_cast<platform::Ref*>(&battle),
        [&battle](platform::Ref* sender, int event) { battle.enemyEventHander(sender, event); },
        code);
}

void WaveLauncher::launch(int n) {
    LevelDataDef* level = battle_.getlevel();
    GameLayer* layer = battle_.getgameLayer();
    platform::TMXTiledMap* map = layer ? layer->getcurrMap() : nullptr;
    // There is no wave to launch: going on would drop the running wave from the list.
    if (n < 1 || !level || !map) {
        return;
    }
    // Parsed for the first wave launched and reused afterwards; the stage keeps the result.
    if (!battle_.getEnemyData()) {
        platform::log("enemysStr:%s", level->getEnemys() ? level->getEnemys()->getCString() : "");
        battle_.setEnemyData(KoResolveArray::createEnemy(level->getEnemys()));
    }
    BattleModel& model = battle_.model();
    model.launchFirstWave();
    layer->showAttackTip(false);

    MapBLL* maps = MapBLL::sharedMapBLL();
    maps->settileMap(map);
    Point startTile = tileOf(level->getMapStartPos(), "MapStartPos");
    Point endTile = tileOf(level->getMapEndPos(), "MapEndPos");
    Point spawn = maps->getMoveBeginPointAtTileIndex(startTile);
    // The path is also read just once and shared by later waves. It must contain at least one
    // point, as the enemies are sent along it.
    if (!battle_.getEnemyPath()) {
        battle_.setEnemyPath(maps->readTileMapPath(map, startTile, endTile));
        PLATFORM_ASSERT(battle_.getEnemyPath()->count() > 0, "path must > 0");
    }

    // Waves are numbered from 1 and the array from 0: wave 3 is element 2.
    Array* wave = battle_.getEnemyData()->objectAs<Array>(static_cast<std::size_t>(n - 1));
    Array* enemies = EnemyFactory::createEnemyForConfig(wave);
    int direction = maps->getPathDirection(startTile);
    auto rank = static_cast<LevelRank>(intOf(level->getLevelLv()));
    float delay = 0.0f;
    for (std::size_t i = 0; i < enemies->count(); ++i) {
        auto* enemy = enemies->objectAs<EnemyEntity>(i);
        if (!enemy) {
            break;
        }
        enemy->joinBattle(battle_.sharedModel(), model.addEnemy());
        enemy->setIsVisiable(false);
        enemy->setPosition(spawn);
        enemy->setMoveInvoin(report(EnemyReports::kReachedEnd));
        enemy->setDieInvoin(report(EnemyReports::kDied));
        enemy->setDieBeginInvoke(report(EnemyReports::kDying));
        enemy->setHitInvoin(report(EnemyReports::kHit));
        enemy->setWave(n);
        double speed = floatOf(enemy->getData() ? enemy->getData()->getSpeed() : nullptr);
        // The delay adds up along the wave, so each enemy starts after the one before it. Three
        // enemies of speed 1.6 get 1.5, 3.0 and 4.5; one of speed 3.2 adds 3.0. Its own share is
        // added before it is sent, so the first enemy waits too, and a missing speed adds nothing.
        delay += static_cast<float>(speed / 1.6 * 1.5);
        enemy->relive();
        enemy->setCurrLevelRank(rank);
        map->addChild(enemy);
        enemy->moveTo(battle_.getEnemyPath(), direction, delay);
    }
    // Replaces the previous wave, so enteredShare measures the latest one, not the enemies left
    // over from earlier waves.
    enteringWave_ = enemies;
    // A wave called early joins the enemies still on the map, behind them in list order.
    Array* running = Array::create();
    for (const platform::RefPtr<platform::Ref>& item : battle_.getenemys()->snapshot()) {
        running->addObject(item.get());
    }
    for (const platform::RefPtr<platform::Ref>& item : enemies->snapshot()) {
        running->addObject(item.get());
    }
    // The stage receives a newly built array; its former list was only read, not changed.
    battle_.setenemys(running);
    battle_.setGameSpeed(model.speed());
    // A wave without enemies would never report its end: it is over as soon as it starts.
    if (running->empty()) {
        battle_.attackFinish(model.wave());
    }
}

// The share runs from 0 to 1, and a missing or empty wave counts as fully entered. With four
// enemies, three moving and one still waiting, it is 0.75.
float WaveLauncher::enteredShare() const {
    const std::size_t count = enteringWave_ ? enteringWave_->count() : 0;
    if (count == 0) {
        return 1.0f;
    }
    std::size_t entered = 0;
    for (const platform::RefPtr<platform::Ref>& item : enteringWave_->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        // An enemy that can no longer be hit or has left the map counts as entered as well;
        // otherwise one that is gone could hold back the early call for good.
        if (!enemy || enemy->getisBeginMove() || !enemy->getIsCollision() || !enemy->getParent()) {
            ++entered;
        }
    }
    return static_cast<float>(entered) / static_cast<float>(count);
}

// The share is tested last, as it walks through the wave. Comparing with 1.0 is exact here: when
// all have entered, a number is divided by itself.
bool WaveLauncher::canCallEarly() const {
    const BattleModel& model = battle_.model();
    return model.wavesStarted() && battle_.getgameLayer() && !model.isOver() &&
           !battle_.getenemys()->empty() && !model.isLastWave() && enteredShare() >= 1.0f;
}

bool WaveLauncher::callNextWaveEarly() {
    if (!canCallEarly()) {
        return false;
    }
    // Counted before launching, since launch adds the new wave to the same list. Enemies of
    // earlier waves count too, as long as they can still be hit.
    long long alive = 0;
    for (const platform::RefPtr<platform::Ref>& item : battle_.getenemys()->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        alive += enemy && enemy->getIsCollision() ? 1 : 0;
    }
    const int next = battle_.model().callNextWaveEarly(alive);
    // The model returns the number of the wave to launch; zero or less means it refused, so
    // nothing is launched and the caller gets false.
    if (next > 0) {
        launch(next);
    }
    return next > 0;
}
