#include "Classes/battle/BattleUnits.h"

#include "Classes/battle/BattleHud.h"
#include "Classes/battle/BattleStage.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/targeting/TargetScan.h"
#include "Classes/tower/MyEntity.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/map/TMXTiledMap.h"

namespace {

// Lower units are drawn in front of higher ones.
int depthFor(float y) {
    return static_cast<int>(static_cast<float>(BattleStage::kDepthBase) - y);
}

} // namespace

BattleUnits::BattleUnits(BattleStage& battle) : battle_(battle) {}

void BattleUnits::step(float dt) {
    GameLayer* layer = battle_.getgameLayer();
    platform::TMXTiledMap* map = layer ? layer->getcurrMap() : nullptr;
    if (!map) {
        return;
    }
    // The snapshots keep every unit alive until the map has put them in depth order.
    const std::vector<platform::RefPtr<platform::Ref>> enemies = battle_.getenemys()->snapshot();
    const std::vector<platform::RefPtr<platform::Ref>> towers = battle_.getmys()->snapshot();
    depths_.clear();
    for (const platform::RefPtr<platform::Ref>& item : enemies) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            break;
        }
        enemy->update(dt);
        if (enemy->getParent() == map) {
            depths_.push_back({enemy, depthFor(enemy->getPosition().y)});
        }
    }
    for (const platform::RefPtr<platform::Ref>& item : towers) {
        auto* tower = dynamic_cast<MyEntity*>(item.get());
        if (!tower) {
            break;
        }
        tower->update(dt);
        if (tower->getParent() == map) {
            depths_.push_back({tower, depthFor(tower->getPosition().y)});
        }
    }
    map->reorderChildren(depths_);
    depths_.clear();
    aim();
    battle_.hud()->refreshWaveCall();
}

void BattleUnits::aim() {
    // A shot may kill an enemy but never removes it (that waits for the end of its death), so
    // every tower walks the same wave.
    const std::vector<platform::RefPtr<platform::Ref>> wave = battle_.getenemys()->snapshot();
    for (const platform::RefPtr<platform::Ref>& towerItem : battle_.getmys()->snapshot()) {
        auto* tower = dynamic_cast<MyEntity*>(towerItem.get());
        if (!tower) {
            PLATFORM_ASSERT(tower, "enemys not NULL");
            break;
        }
        // A reloading or busy tower accepts no enemy: it need not look at any.
        if (!tower->getIsCollision() || !tower->isReadyToAttack()) {
            continue;
        }
        if (EnemyEntity* target = TargetScan::choose(tower, wave)) {
            tower->attack(target);
        }
    }
}

void BattleUnits::setSpeed(float speed) {
    for (const platform::RefPtr<platform::Ref>& item : battle_.getenemys()->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            break;
        }
        enemy->setSpeed(speed);
    }
    for (const platform::RefPtr<platform::Ref>& item : battle_.getmys()->snapshot()) {
        auto* tower = dynamic_cast<MyEntity*>(item.get());
        if (!tower) {
            break;
        }
        tower->setSpeed(speed);
    }
}
