/*
 * Turns an enemy's report code into its effect on the battle. Codes that finish an enemy end in
 * remove, which takes it out of the model, the running wave's list and its parent node. When the
 * list is then empty, waveOver is called, so a single report can lead to the next wave or the win.
 * Dying and hit reports leave the enemy in its wave.
 */
#include "Classes/battle/EnemyReports.h"

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/enemy/AppearDiamondAction.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/KoTools.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/core/Array.h"
#include "platform/core/Random.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"

using platform::Point;

namespace {

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

void EnemyReports::report(EnemyEntity& enemy, int code) {
    BattleModel& model = *battle_.model;
    switch (code) {
    case kReachedEnd:
        model.enemyGotThrough(enemy.getWave(),
                              intOf(enemy.getData() ? enemy.getData()->getEnemyID() : nullptr));
        // False means no life is left. Returning before remove also keeps this enemy from setting
        // off waveOver in a lost battle.
        if (!model.loseLife()) {
            battle_.lost();
            return; // the enemy that took the last life stays where it is
        }
        remove(enemy);
        break;
    case kDying:
        dropGoldBars(enemy);
        break;
    case kHit: {
        const EnemyEntity::Hit& hit = enemy.getLastHit();
        model.enemyHit(EnemyHit{hit.tower, hit.damage, hit.killed});
        return; // the enemy stays in its wave
    }
    case kDied: {
        const platform::String* money = enemy.getData() ? enemy.getData()->getMoneyDrop() : nullptr;
        model.enemyDied(money ? money->intValue() : 0);
        remove(enemy);
        break;
    }
    default:
        remove(enemy);
        break;
    }
}

void EnemyReports::dropGoldBars(EnemyEntity& enemy) {
    const platform::String* chance =
        enemy.getData() ? enemy.getData()->getDiamondDropRote() : nullptr;
    float rate = chance ? chance->floatValue() : 0.0f;
    double roll = static_cast<double>(platform::random48()) / 2147483648.0;
    // A roll equal to the rate fails: at a rate of 0.25, a draw of 536870912 gives exactly 0.25
    // and drops nothing.
    if (!(roll < rate)) {
        return;
    }
    int count = KoTools::getRand(1, 5);
    platform::TMXTiledMap* map = battle_.map();
    // Run on the map, not on the enemy, whose own actions stop when remove takes it off its parent
    // with cleanup.
    map->runAction(AppearDiamondAction::create(count, enemy.getPosition() + Point(0, kDropRise),
                                               kDropDuration));
    PlayerBLL::sharePlayerBLL()->addPlayMoney(count);
    battle_.model->goldBarsDropped(count);
}

void EnemyReports::remove(EnemyEntity& enemy) {
    // The list and the parent may hold the last references.
    platform::RefPtr<EnemyEntity> keepAlive(&enemy);
    // Off the running wave, the enemy keeps its state to itself: a shot still on its way may
    // find it.
    const int id = enemy.getEnemyId();
    const bool ours = enemy.standsIn(*battle_.model);
    enemy.leaveBattle();
    if (ours) {
        battle_.model->removeEnemy(id);
    }
    enemy.setIsVisiable(false);
    EnemyRoster& roster = *battle_.roster;
    roster.list()->removeObject(&enemy);
    if (platform::Node* parent = enemy.getParent()) {
        parent->removeChild(&enemy, true);
    }
    // Comes last, since waveOver may fill this same roster with the next wave.
    if (roster.list()->empty()) {
        battle_.waveOver();
    }
}
