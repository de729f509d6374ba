#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/SkillDef.h"
#include "Classes/enemy/AppearDiamondAction.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"
#include "Classes/ui/KoUIController.h"
#include "PlacementFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/Sprite.h"

namespace battle_test {
namespace {

using platform::Point;

// Level 1 on normal (no tutorial): 450 in battle money. On the first view its building tile
// (3, 4) is under the screen point (448, 192), (3, 2) under (448, 448) and (1, 2) and (5, 2)
// beside it; (4, 4) is grass.
class PlacementTest : public ContentPlacementTest {
protected:
    static constexpr Tile kTile{3, 4};
    static constexpr Tile kOtherTile{3, 2};
    static constexpr Tile kGrass{4, 4};
    // Kind 1's definition: price 100, upgrades 80 and 160, sales 60, 108 and 204; built in 1 s.
    static constexpr int kArrowPrice = 100;

    void SetUp() override {
        ContentPlacementTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startBattle(1, 2);
        ASSERT_NE(game(), nullptr);
        ASSERT_NE(map(), nullptr);
    }

    PopBuilderLayer* buildPopup() const { return dynamic_cast<PopBuilderLayer*>(builderWindow()); }
    PopUpLayer* upgradePopup() const { return dynamic_cast<PopUpLayer*>(builderWindow()); }
    int money() const { return mapLayer()->getCurrMoney(); }
    std::string moneyShown() const { return hud()->getMoneyLabel()->getString(); }

    // Taps the tile and then the build popup's button of the kind; answers the new tower.
    MyEntity* build(Tile tile, int kind) {
        auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(tile));
        if (!popup) {
            ADD_FAILURE() << "no build popup on " << tile.column << "," << tile.row;
            return nullptr;
        }
        tapNode(popup->getTowerButton(kind));
        return towerOn(tile);
    }
    // Runs the frames until the tower is neither building nor upgrading.
    void waitUntilReady(MyEntity* tower) {
        for (int frame = 0; frame < 10 * 60 && tower->isBusy(); ++frame) {
            stepFrames(1);
        }
        ASSERT_FALSE(tower->isBusy());
    }
    MyEntity* buildReady(Tile tile, int kind) {
        MyEntity* tower = build(tile, kind);
        if (tower) {
            waitUntilReady(tower);
        }
        return tower;
    }
    // Taps the tower's tile and presses the upgrade popup's button with the tag.
    void answerUpgradePopup(Tile tile, int tag) {
        auto* popup = dynamic_cast<PopUpLayer*>(openPopupOn(tile));
        ASSERT_NE(popup, nullptr);
        tapNode(tag == PopUpLayer::kUpgrade ? popup->getUpgradeButton() : popup->getSellButton());
    }
};

TEST_F(PlacementTest, ATapOnAFreeBuildingTileOpensTheBuildPopupOverIt) {
    tap(screenOf(kTile));
    PopBuilderLayer* popup = buildPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), map());
    EXPECT_EQ(popup->getZOrder(), GameBLL::kBuilderWindowZOrder);
    EXPECT_EQ(popup->gettileRect(), tileRect(kTile));
    Point at;
    popup->getPosition(at);
    EXPECT_EQ(at, tileCentre(kTile));
    EXPECT_EQ(popup->getPosition(), Point(0, 0));
    EXPECT_TRUE(capturedLog().contains("可以建造"));
    EXPECT_FALSE(rangeCircle()->isVisible());
    EXPECT_EQ(effectFiles().back(), "data/geffect/touchMapPop.mp3");
    EXPECT_TRUE(game()->getmys()->empty());
}

// Each kind from its own button, at the price of its own definition; the tower stands on the
// tile's centre, holds the tile and is counting down its construction.
TEST_F(PlacementTest, EachBuildButtonBuildsItsKindForItsPrice) {
    mapLayer()->setCurrMoney(1000);
    const struct {
        Tile tile;
        int kind;
        const std::type_info& type;
        int price;
    } cases[] = {
        {kTile, 1, typeid(TowerObject), 100},
        {kOtherTile, 2, typeid(TbObject), 110},
        {{1, 2}, 3, typeid(TcObject), 150},
        {{5, 2}, 4, typeid(TdObject), 180},
    };
    int expected = 1000;
    std::size_t built = 0;
    for (const auto& c : cases) {
        MyEntity* tower = build(c.tile, c.kind);
        ASSERT_NE(tower, nullptr) << "kind " << c.kind;
        expected -= c.price;
        ++built;
        EXPECT_EQ(typeid(*tower), c.type);
        EXPECT_EQ(builderWindow(), nullptr) << "the popup closes";
        EXPECT_EQ(tower->getParent(), map());
        EXPECT_EQ(tower->getTag(), GameBLL::kNewTowerTag);
        EXPECT_EQ(tower->getPosition(), tileCentre(c.tile));
        EXPECT_EQ(tower->gettileRect(), tileRect(c.tile));
        EXPECT_TRUE(tower->isBusy()) << "the construction countdown runs";
        // Its state is the battle model's, in the order of building.
        ASSERT_TRUE(tower->standsIn(game()->model()));
        ASSERT_EQ(game()->model().towers().size(), built);
        const TowerState& state = game()->model().towers().back();
        EXPECT_EQ(state.id, tower->getTowerId());
        EXPECT_EQ(state.kind, c.kind);
        EXPECT_EQ(state.tile.x, tileRect(c.tile).origin.x);
        EXPECT_EQ(state.tile.y, tileRect(c.tile).origin.y);
        EXPECT_TRUE(state.busy);
        EXPECT_EQ(game()->getmys()->count(), built);
        EXPECT_EQ(money(), expected);
        EXPECT_EQ(moneyShown(), std::to_string(expected));
    }
    // From the next frame on, towers are drawn by their height like every unit.
    stepFrames(1);
    MyEntity* low = towerOn(kTile);
    EXPECT_EQ(low->getZOrder(), static_cast<int>(GameBLL::kDepthBase - low->getPosition().y));
}

TEST_F(PlacementTest, BuildingNeedsThePriceAndExactlyThePriceIsEnough) {
    mapLayer()->setCurrMoney(kArrowPrice - 1);
    EXPECT_EQ(build(kTile, 1), nullptr);
    EXPECT_EQ(builderWindow(), nullptr) << "the popup closes";
    EXPECT_EQ(noMoneyWarnings(), 1);
    EXPECT_EQ(money(), kArrowPrice - 1);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_TRUE(map()->getChildByTag(GameBLL::kNewTowerTag) == nullptr);

    mapLayer()->setCurrMoney(kArrowPrice);
    ASSERT_NE(build(kTile, 1), nullptr);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(moneyShown(), "0");
    EXPECT_EQ(noMoneyWarnings(), 1);
}

// A skill that changed the kind's price: the popup still shows the packaged price, the
// tower costs its own.
TEST_F(PlacementTest, TheChargeIsTheBuiltTowersOwnPrice) {
    SkillDef* skill = SkillDef::create();
    skill->setSkillFunc(platform::String::create("LevelPrice|=|150"));
    MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill);
    auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPriceLabel(1)->getString(), "100");
    tapNode(popup->getTowerButton(1));
    ASSERT_NE(towerOn(kTile), nullptr);
    EXPECT_EQ(money(), 450 - 150);
}

TEST_F(PlacementTest, ATowerBeingBuiltOrUpgradedOpensNothing) {
    MyEntity* tower = build(kTile, 1);
    ASSERT_NE(tower, nullptr);
    // The circle of some other moment: a tap on the busy tower leaves it as it was.
    mapLayer()->setRangeShow(tower, Point(10, 20), true);
    tap(screenOf(kTile));
    stepFrames(1);
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_TRUE(rangeCircle()->isVisible());
    EXPECT_EQ(rangeCircle()->getPosition(), Point(10, 20));

    waitUntilReady(tower);
    answerUpgradePopup(kTile, PopUpLayer::kUpgrade);
    ASSERT_TRUE(tower->isBusy()) << "upgrading";
    tap(screenOf(kTile));
    stepFrames(1);
    EXPECT_EQ(builderWindow(), nullptr);

    waitUntilReady(tower);
    EXPECT_NE(openPopupOn(kTile), nullptr);
}

TEST_F(PlacementTest, ATapOnATowerOpensItsUpgradePopupWithItsRange) {
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    tap(screenOf(kTile));
    PopUpLayer* popup = upgradePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getEntity(), tower);
    EXPECT_EQ(popup->getZOrder(), GameBLL::kBuilderWindowZOrder);
    Point at;
    popup->getPosition(at);
    EXPECT_EQ(at, tileCentre(kTile));
    EXPECT_EQ(popup->getUpgradePriceLabel()->getString(), "80");
    EXPECT_EQ(popup->getSalePriceLabel()->getString(), "60");
    EXPECT_TRUE(rangeCircle()->isVisible());
    EXPECT_EQ(rangeCircle()->getPosition(), tileCentre(kTile));
    EXPECT_FLOAT_EQ(rangeCircle()->getScale(), tower->getAttRange() / 150.0f);

    // Dismissed: the circle goes with the popup.
    tap(Point(850, 500));
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_FALSE(rangeCircle()->isVisible());
}

TEST_F(PlacementTest, ATapOffTheBuildingTilesHidesTheRangeCircle) {
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    mapLayer()->setRangeShow(tower, tileCentre(kTile), true);
    tap(screenOf(kGrass));
    EXPECT_FALSE(rangeCircle()->isVisible());
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(rangeCircle()->getPosition(), tileCentre(kTile)) << "hiding leaves its place";
}

TEST_F(PlacementTest, UpgradesAreChargedAndRefusedWithoutTheMoney) {
    mapLayer()->setCurrMoney(400); // the sums below start from 400
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(money(), 300);

    answerUpgradePopup(kTile, PopUpLayer::kUpgrade);
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_FALSE(rangeCircle()->isVisible());
    EXPECT_EQ(tower->getCurrLevel(), 2);
    EXPECT_EQ(money(), 220);
    EXPECT_EQ(moneyShown(), "220");
    waitUntilReady(tower);

    mapLayer()->setCurrMoney(159); // the next level costs 160
    answerUpgradePopup(kTile, PopUpLayer::kUpgrade);
    EXPECT_EQ(builderWindow(), nullptr) << "the popup closes";
    EXPECT_EQ(noMoneyWarnings(), 1);
    EXPECT_EQ(tower->getCurrLevel(), 2);
    EXPECT_FALSE(tower->isBusy());
    EXPECT_EQ(money(), 159);
}

TEST_F(PlacementTest, SellingPaysBackAndFreesTheTileAtOnce) {
    mapLayer()->setCurrMoney(400); // the sums below start from 400
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    platform::RefPtr<MyEntity> sold(tower);
    answerUpgradePopup(kTile, PopUpLayer::kSell);
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(money(), 300 + 60);
    EXPECT_EQ(moneyShown(), "360");
    EXPECT_EQ(sold->getParent(), nullptr);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_TRUE(game()->model().towers().empty());
    EXPECT_EQ(towerOn(kTile), nullptr);

    // No frame later: the tile takes a new tower at once.
    auto* popup = dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile));
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getTowerButton(2));
    MyEntity* rebuilt = towerOn(kTile);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(typeid(*rebuilt), typeid(TbObject));
    EXPECT_NE(rebuilt->getTowerId(), sold->getTowerId()) << "a new tower, not the one sold";
    EXPECT_EQ(money(), 360 - 110);
}

// The money a sold tower returns rises from its tile and fades, as a gold-bar drop does.
TEST_F(PlacementTest, ASoldTowersMoneyRisesFromItsTile) {
    mapLayer()->setCurrMoney(400);
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    platform::Point place = tower->getPosition();
    answerUpgradePopup(kTile, PopUpLayer::kSell);
    ASSERT_EQ(money(), 360);
    platform::Sprite* gain = nullptr;
    for (const auto& child : mapLayer()->getcurrMap()->getChildren()) {
        if (child->getZOrder() == AppearDiamondAction::kGoldZOrder) {
            gain = dynamic_cast<platform::Sprite*>(child.get());
        }
    }
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->getTexture(), platform::TextureCache::shared().addImage(GameBLL::kSalePicture));
    EXPECT_EQ(gain->getPosition(), place + platform::Point(0, GameBLL::kSaleRise));
    auto* amount = dynamic_cast<platform::LabelBMFont*>(
        gain->getChildByTag(AppearDiamondAction::kCountLabelTag));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "+60");
    platform::RefPtr<platform::Sprite> rising(gain);
    stepSeconds(GameBLL::kDropDuration / 2);
    EXPECT_GT(rising->getPositionY(), place.y + GameBLL::kSaleRise) << "it rises";
    EXPECT_LT(rising->getOpacity(), 255) << "and fades";
    stepSeconds(GameBLL::kDropDuration);
    EXPECT_EQ(rising->getParent(), nullptr) << "and goes";
}

TEST_F(PlacementTest, TheTopLevelOffersNoUpgradeButStillSells) {
    mapLayer()->setCurrMoney(1000);
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    for (int level = 2; level <= 3; ++level) {
        answerUpgradePopup(kTile, PopUpLayer::kUpgrade);
        ASSERT_EQ(tower->getCurrLevel(), level);
        waitUntilReady(tower);
    }
    ASSERT_EQ(money(), 1000 - 100 - 80 - 160);

    PopUpLayer* popup = dynamic_cast<PopUpLayer*>(openPopupOn(kTile));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getUpgradePriceLabel()->getString(), "");
    EXPECT_FALSE(popup->getUpgradeButton()->isEnabled());
    EXPECT_EQ(popup->getSalePriceLabel()->getString(), "204");
    // The disabled button takes no press: the touch only dismisses the popup.
    tapNode(popup->getUpgradeButton());
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(money(), 660);
    EXPECT_EQ(tower->getCurrLevel(), 3);
    EXPECT_FALSE(tower->isBusy());

    // Pressed by hand (as the tutorial presses its buttons), it still charges nothing.
    popup = dynamic_cast<PopUpLayer*>(openPopupOn(kTile));
    ASSERT_NE(popup, nullptr);
    popup->buttonCallback(popup->getUpgradeButton());
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(money(), 660);
    EXPECT_EQ(tower->getCurrLevel(), 3);

    platform::RefPtr<MyEntity> sold(tower);
    answerUpgradePopup(kTile, PopUpLayer::kSell);
    EXPECT_EQ(money(), 660 + 204);
    EXPECT_EQ(towerOn(kTile), nullptr);
    // Out of the model, a sold tower keeps its level for the shots still on their way.
    EXPECT_FALSE(sold->standsIn(game()->model()));
    EXPECT_EQ(sold->getCurrLevel(), 3);
}

// While a popup is open it takes every touch: a tap elsewhere only closes it, whatever lies
// beneath (another building tile, the HUD's start button, the map that pans), and the next
// tap then works as usual.
TEST_F(PlacementTest, ATouchOutsideThePopupOnlyDismissesIt) {
    mapLayer()->setCurrMoney(400); // the sums below start from 400
    ASSERT_NE(openPopupOn(kTile), nullptr);
    stepFrames(10); // the map's slide that brings the ring into view
    const Point mapAt = map()->getPosition();
    tap(screenOf(kOtherTile));
    stepFrames(30);
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_EQ(money(), 400);
    // No pan: the map only comes back within its limits if the ring took it past them.
    EXPECT_EQ(map()->getPosition(), hud()->getNodeControl()->boundedPosition(mapAt)) << "no pan";

    ASSERT_NE(dynamic_cast<PopBuilderLayer*>(openPopupOn(kOtherTile)), nullptr);
    EXPECT_EQ(buildPopup()->gettileRect(), tileRect(kOtherTile));
    tapNode(hud()->getStartButton());
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_TRUE(hud()->getStartButton()->isVisible()) << "the start button was not pressed";
    EXPECT_TRUE(game()->getenemys()->empty());
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);

    // An upgrade popup dismissed the same way keeps its tower as it was (the grass beside the
    // tower lies under its targeting button: the tap lands two tiles above).
    MyEntity* tower = buildReady(kTile, 1);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(dynamic_cast<PopUpLayer*>(openPopupOn(kTile)), nullptr);
    tap(screenOf(kOtherTile));
    EXPECT_EQ(builderWindow(), nullptr);
    EXPECT_EQ(tower->getCurrLevel(), 1);
    EXPECT_EQ(towerOn(kTile), tower);
    EXPECT_EQ(money(), 300);
}

TEST_F(PlacementTest, WhatTheMoneyCannotPayForIsGreyedWithARedPriceAsTheMoneyChanges) {
    const platform::Color3B white{255, 255, 255};
    auto greyed = [](platform::MenuItem* button) {
        auto* images = dynamic_cast<platform::MenuItemSprite*>(button);
        return images &&
               !(images->getNormalImage()->getColor() == platform::Color3B{255, 255, 255});
    };
    mapLayer()->setCurrMoney(120); // kinds 1 and 2 (100, 110), not 3 and 4 (150, 180)
    ASSERT_NE(openPopupOn(kTile), nullptr);
    for (int kind = 1; kind <= PopBuilderLayer::kTowerKinds; ++kind) {
        const bool affordable = kind <= 2;
        EXPECT_EQ(buildPopup()->getPriceLabel(kind)->getColor() == white, affordable) << kind;
        EXPECT_EQ(greyed(buildPopup()->getTowerButton(kind)), !affordable) << kind;
    }
    mapLayer()->setCurrMoney(180); // a kill's pay while the ring is open
    stepFrames(1);
    EXPECT_FALSE(greyed(buildPopup()->getTowerButton(4)));
    EXPECT_EQ(buildPopup()->getPriceLabel(4)->getColor(), white);
    // A greyed button still answers: the battle says why it builds nothing.
    mapLayer()->setCurrMoney(120);
    stepFrames(1);
    ASSERT_TRUE(greyed(buildPopup()->getTowerButton(4)));
    tapNode(buildPopup()->getTowerButton(4));
    EXPECT_EQ(towerOn(kTile), nullptr);
    EXPECT_EQ(noMoneyWarnings(), 1);

    MyEntity* tower = buildReady(kTile, 1); // 20 left; its upgrade costs 80
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(openPopupOn(kTile), nullptr);
    EXPECT_TRUE(greyed(upgradePopup()->getUpgradeButton()));
    EXPECT_FALSE(upgradePopup()->getUpgradePriceLabel()->getColor() == white);
    EXPECT_EQ(upgradePopup()->getSalePriceLabel()->getColor(), white) << "a sale always pays";
    EXPECT_FALSE(greyed(upgradePopup()->getSellButton()));
}

// The router lets go of the controller while its battle is still on stage (a new battle
// replaces it only on the next frame): its popup goes with it and can call nobody.
TEST_F(PlacementTest, AControllerThatIsGoneLeavesNoPopupBehind) {
    platform::RefPtr<platform::TMXTiledMap> stillShown(map());
    ASSERT_NE(openPopupOn(kTile), nullptr);
    KoSystem::sharedKoSystem()->setgameBLL(nullptr);
    EXPECT_EQ(stillShown->getChildByTag(GameBLL::kBuilderWindowTag), nullptr);
    tap(Point(850, 500));
    tap(Point(448, 192));
    stepFrames(1);
}

TEST_F(PlacementTest, ATowerListElementThatIsNoTowerIsReported) {
    game()->getmys()->addObject(platform::String::create("not a tower"));
    EXPECT_EQ(game()->alreadybuildMyEntity(tileRect(kTile)), nullptr);
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"my not NULL"});
    ASSERT_FALSE(capturedLog().errorLines().empty());
    EXPECT_EQ(capturedLog().errorLines().back().rfind(
                  "Classes/GameBLL function:alreadybuildMyEntity line:", 0),
              0u);
}

} // namespace
} // namespace battle_test
