/*
 * Opens a ring on the tapped building tile, for building where it is empty and for upgrading,
 * selling or targeting where a tower stands, and carries out the ring's answer. The open ring is
 * not held in a member: it is the map's child with the builder window tag, which open, clear and
 * dismiss look up. For building and upgrading the model is asked first, and the tower on the map
 * changes only when the model agrees.
 */
#include "Classes/battle/BattleRings.h"

#include "Classes/battle/BattleHud.h"
#include "Classes/battle/BattleStage.h"
#include "Classes/battle/EnemyReports.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/enemy/AppearDiamondAction.h"
#include "Classes/map/MapBLL.h"
#include "Classes/ringview/RingInView.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/input/Touch.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"

using platform::Point;

namespace {

// A missing text counts as 0.
int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

BattleRings::BattleRings(BattleStage& battle) : battle_(battle) {}

void BattleRings::tap(platform::Touch* touch) {
    MapBLL* maps = MapBLL::sharedMapBLL();
    platform::TMXTiledMap* map =
        battle_.getgameLayer() ? battle_.getgameLayer()->getcurrMap() : nullptr;
    if (!maps->gettileMap() || !map) {
        return;
    }
    // A tool on the screen takes the taps: a mortar's release builds nothing where it lands.
    if (battle_.getgameLayer()->isToolUp()) {
        return;
    }
    const Point location = touch->getLocation();
    platform::Rect tileRect = maps->getUnitRectOfBuildLayer(location);
    if (!maps->isBuild(tileRect)) {
        // A tap off the building tiles hides the range but leaves an open ring to others, as clear
        // has not run yet.
        battle_.getgameLayer()->setRangeShow(nullptr, Point(0, 0), false);
        return;
    }
    platform::log("可以建造");
    // The old ring goes before a new one is added, so one child at most carries the ring's tag
    // here. A tap on a busy tower therefore closes the old ring and opens none.
    clear();
    Point centre = maps->getTiledCenterInMapBuildLayeAt(location);

    if (MyEntity* tower = battle_.alreadybuildMyEntity(tileRect)) {
        if (tower->isBusy()) {
            return; // its countdown or upgrade is still running
        }
        PopUpLayer* popup = PopUpLayer::create(tower, nullptr);
        // The ring's callbacks hold this object's address, so it must outlive the rings it opens.
        // Money is read from the model at each call, not copied when the ring opens.
        popup->setAnswer([this](PopUpLayer& ring, int answer) { answerUpgrade(ring, answer); });
        popup->setMoneySource([this] { return battle_.model().money(); });
        popup->setPosition(centre);
        map->addChild(popup, BattleStage::kBuilderWindowZOrder, BattleStage::kBuilderWindowTag);
        battle_.getgameLayer()->setRangeShow(tower, centre, true);
        bringIntoView(popup, popup->getFrame());
        return;
    }
    PopBuilderLayer* popup = PopBuilderLayer::create(nullptr);
    popup->setAnswer([this](PopBuilderLayer& ring, int kind) { answerBuilder(ring, kind); });
    popup->setMoneySource([this] { return battle_.model().money(); });
    // The ring carries its tile until the answer, when answerBuilder passes it to the model as the
    // place of the new tower.
    popup->settileRect(tileRect);
    popup->setPosition(centre);
    map->addChild(popup, BattleStage::kBuilderWindowZOrder, BattleStage::kBuilderWindowTag);
    battle_.getgameLayer()->setRangeShow(nullptr, Point(0, 0), false);
    bringIntoView(popup, popup->getFrame());
}

void BattleRings::bringIntoView(platform::Node* ring, platform::Node* frame) {
    // The tutorial points at fixed places of the first view: its rings stay where they open.
    if (battle_.hud()->tutorialShown()) {
        return;
    }
    const platform::Size screen = platform::Director::getInstance()->getVisibleSize();
    RingInView::bringIntoView(
        ring, frame, battle_.hud()->getNodeControl(),
        platform::Rect(platform::Director::getInstance()->getVisibleOrigin(), screen),
        battle_.hud()->panelRects());
}

void BattleRings::clear() {
    platform::TMXTiledMap* map =
        battle_.getgameLayer() ? battle_.getgameLayer()->getcurrMap() : nullptr;
    if (map && map->getChildByTag(BattleStage::kBuilderWindowTag)) {
        map->removeChildByTag(BattleStage::kBuilderWindowTag);
    }
}

platform::Node* BattleRings::open() const {
    platform::TMXTiledMap* map =
        battle_.getgameLayer() ? battle_.getgameLayer()->getcurrMap() : nullptr;
    return map ? map->getChildByTag(BattleStage::kBuilderWindowTag) : nullptr;
}

bool BattleRings::dismiss() {
    // Holds the ring while its answer may take it off the map; without this the getParent test
    // below could read a destroyed node.
    platform::RefPtr<platform::Node> window = open();
    if (auto* builder = dynamic_cast<PopBuilderLayer*>(window.get())) {
        builder->dismiss();
    } else if (auto* upgrade = dynamic_cast<PopUpLayer*>(window.get())) {
        upgrade->dismiss();
    } else if (window) {
        clear();
    }
    // An answer that left it open (no callback) still closes it.
    if (window && window->getParent()) {
        window->removeFromParent();
    }
    return window != nullptr;
}

// The tower's id in this battle's model, or 0 when it has none there; 0 is also what buildTower
// returns for a refusal.
int BattleRings::towerIdOf(const MyEntity& tower) const {
    // A tower that stands in another model (one placed outside the battle's commands) is not
    // this battle's to change: its id would name another tower here.
    return tower.standsIn(battle_.model()) ? tower.getTowerId() : 0;
}

MyEntity* BattleRings::createTower(int kind) {
    switch (kind) {
    case MyEntityTypeArrow:
        return TowerObject::create();
    case MyEntityTypeStrafe:
        return TbObject::create();
    case MyEntityTypeCatapult:
        return TcObject::create();
    case MyEntityTypeLightning:
        return TdObject::create();
    // An unknown kind makes no tower, and answerBuilder then just closes the ring.
    default:
        return nullptr;
    }
}

void BattleRings::answerBuilder(PopBuilderLayer& popup, int kind) {
    // This runs inside the ring's own callback, and removeFromParent at the end drops the map's
    // hold on it. The extra reference keeps the ring alive until the function returns.
    platform::RefPtr<PopBuilderLayer> keepAlive(&popup);
    platform::TMXTiledMap* map =
        battle_.getgameLayer() ? battle_.getgameLayer()->getcurrMap() : nullptr;
    if (kind != PopBuilderLayer::kDismissed && map) {
        Point centre;
        popup.getPosition(centre);
        // The price charged is the tower's own record, skills bought included.
        if (MyEntity* tower = createTower(kind)) {
            int price = intOf(tower->getData() ? tower->getData()->getLevelPrice() : nullptr);
            const platform::Rect& tile = popup.gettileRect();
            // The model decides and gives the tower its id. On 0 the tower made above is not added
            // to the map or to the battle's list, and the player sees the money warning.
            const int id = battle_.model().buildTower(
                kind, price,
                TowerTile{tile.origin.x, tile.origin.y, tile.size.width, tile.size.height});
            if (id == 0) {
                battle_.getgameLayer()->showNoMoneyWarning();
            } else {
                // The tower is tied to the model and its id before it builds and goes on the map;
                // later upgrades, sales and targeting reach the model by that id through
                // towerIdOf.
                tower->joinBattle(battle_.sharedModel(), id);
                tower->setPosition(centre);
                tower->setBattleNumber(id);
                tower->setEnemyRoster(battle_.getEnemyRoster());
                tower->build();
                map->addChild(tower, BattleStage::kNewTowerZOrder, BattleStage::kNewTowerTag);
                // A tower stands both on the map and in this list, so a sale has to take it out of
                // both.
                battle_.getmys()->addObject(tower);
            }
        }
    }
    popup.removeFromParent();
}

void BattleRings::answerUpgrade(PopUpLayer& popup, int answer) {
    // The targeting button keeps the ring open, so that each tap steps to the next choice.
    if (answer == PopUpLayer::kTarget) {
        if (MyEntity* tower = popup.getEntity()) {
            battle_.model().setTargeting(towerIdOf(*tower),
                                         target_choice::next(tower->getTargetChoice()));
            popup.showTargetChoice();
        }
        // Sets the tag by which open and clear find the ring, which stays on the map after this
        // answer.
        popup.setTag(BattleStage::kBuilderWindowTag);
        return;
    }
    // Every answer but targeting closes the ring, so the range display goes with it, on a plain
    // dismissal too.
    if (battle_.getgameLayer()) {
        battle_.getgameLayer()->setRangeShow(nullptr, Point(0, 0), false);
    }
    platform::RefPtr<PopUpLayer> keepAlive(&popup);
    // A sale removes the tower from the map and then from the list; this reference keeps it valid
    // through both steps.
    platform::RefPtr<MyEntity> tower = popup.getEntity();
    if (answer != PopUpLayer::kDismissed && tower && battle_.getgameLayer()) {
        if (answer == PopUpLayer::kUpgrade) {
            // There is no level above the top one: nothing to charge for.
            if (!tower->isTopLevel()) {
                // The model is asked before the tower changes: on a refusal the tower keeps its
                // level and the warning shows.
                if (!battle_.model().upgradeTower(towerIdOf(*tower), tower->getUpPrice())) {
                    battle_.getgameLayer()->showNoMoneyWarning();
                } else {
                    tower->upLevel();
                }
            }
        } else {
            // Any answer left over is a sale. Price and id are read before leaveBattle, because
            // towerIdOf gives 0 for a tower that does not stand in this model.
            int sale = tower->getSalePrice();
            const int id = towerIdOf(*tower);
            tower->leaveBattle();
            battle_.model().sellTower(id, sale);
            if (platform::TMXTiledMap* map = battle_.getgameLayer()->getcurrMap()) {
                // The diamond picture runs on the map, not on the tower, which is removed just
                // below; it starts kSaleRise above the tower's place.
                map->runAction(AppearDiamondAction::createWithPicture(
                    sale, tower->getPosition() + Point(0, BattleStage::kSaleRise),
                    EnemyReports::kDropDuration, BattleStage::kSalePicture));
            }
            if (platform::Node* parent = tower->getParent()) {
                parent->removeChild(tower.get(), true);
            }
            battle_.getmys()->removeObject(tower.get());
        }
    }
    // Reached after a refused upgrade as well, so the player must tap the tower again to retry.
    popup.removeFromParent();
}
