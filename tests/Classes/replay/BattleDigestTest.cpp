/*
 * Checks which parts of a running battle its digest covers. The fixture starts a battle with
 * enemies and two towers; each row of kChanges then alters one thing, after which the digest must
 * differ. A separate test alters only what is drawn and expects the digest to stay. The text form
 * of a digest is tested without a battle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TowerKindOf.h"
#include "Classes/tower/TowerObject.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/MenuItem.h"

namespace {

using platform::Point;

// Level 2 on easy with its first wave walking and two towers standing.
class BattleDigestTest : public testing_support::PackedContentFixture {
protected:
    BattleDigestTest() : PackedContentFixture("data/modelData/LevelData2.plist") {}

    void SetUp() override {
        PackedContentFixture::SetUp();
        // A skip in the base class's SetUp returns only from that function, so this one has to
        // leave by itself before it touches a battle.
        if (IsSkipped()) {
            return;
        }
        startBattleQuickly(2, 1);
        stepFrames(1);
        game()->attack(1);
        for (MyEntity* tower : {static_cast<MyEntity*>(TowerObject::create()),
                                static_cast<MyEntity*>(TbObject::create())}) {
            // The tile's x follows from the towers already standing: 0 for the first, 128 for the
            // second, so the two never share a tile.
            stand(tower, platform::Rect(128.0f * game()->getmys()->count(), 0, 128, 128));
        }
        stepSeconds(8);
        // The enemy rows reach for enemy(0) unchecked. A fatal failure here keeps the test body
        // from running at all.
        ASSERT_FALSE(game()->getenemys()->empty());
    }

public:
    // Public from here on, because the functions in kChanges are no members of the fixture and
    // reach the battle through these.
    GameBLL* game() const { return KoSystem::sharedKoSystem()->getgameBLL(); }
    // A tower standing in the battle's model on `tile`, as one built through its ring does.
    void stand(MyEntity* tower, const platform::Rect& tile) {
        tower->joinBattle(game()->sharedModel(), game()->model().addTower(towerKindOf(tower), {}));
        tower->settileRect(tile);
        game()->getgameLayer()->getcurrMap()->addChild(tower);
        // The order of standing is the order tower(i) reads: after SetUp, 0 is the TowerObject and
        // 1 the TbObject.
        game()->getmys()->addObject(tower);
    }
    GameLayer* layer() const { return game()->getgameLayer(); }
    EnemyEntity* enemy(std::size_t i) const {
        return game()->getenemys()->objectAs<EnemyEntity>(i);
    }
    MyEntity* tower(std::size_t i) const { return game()->getmys()->objectAs<MyEntity>(i); }
};

// One row: a name, which also ends up in the test's name, and the change itself. A plain function
// pointer takes only lambdas without captures, so a change works on nothing but the fixture it is
// given.
struct Change {
    const char* what;
    void (*make)(BattleDigestTest&);
};

class BattleStateChangeTest : public BattleDigestTest,
                              public testing::WithParamInterface<Change> {};

TEST_P(BattleStateChangeTest, MovesTheDigest) {
    const std::uint32_t before = BattleDigest::of(game());
    // Without this check a digest that varied from call to call would let every row pass.
    ASSERT_EQ(BattleDigest::of(game()), before) << "the same state, the same digest";
    GetParam().make(*this);
    EXPECT_NE(BattleDigest::of(game()), before);
}

// Each row runs on a battle started by its own SetUp, so rows don't add up and their order is
// free.
const Change kChanges[] = {
    {"lives", [](BattleDigestTest& t) { t.layer()->setCurrLive(t.layer()->getCurrLive() - 1); }},
    {"money", [](BattleDigestTest& t) { t.layer()->setCurrMoney(t.layer()->getCurrMoney() + 1); }},
    {"wave", [](BattleDigestTest& t) { t.layer()->setCurrAttackNum(2); }},
    {"enemy_hit_points",
     [](BattleDigestTest& t) { t.enemy(0)->setCurrHp(t.enemy(0)->getCurrHp() - 0.5f); }},
    {"enemy_position",
     [](BattleDigestTest& t) {
         // A quarter of a unit, so that a digest of whole units would not pass.
         t.enemy(0)->setPosition(t.enemy(0)->getPosition() + Point(0, 0.25f));
     }},
    {"enemy_order",
     [](BattleDigestTest& t) {
         // Holds the enemy between leaving the array and joining it again. The first enemy goes to
         // the end, which is a new order only while at least two are walking.
         platform::RefPtr<EnemyEntity> first(t.enemy(0));
         t.game()->getenemys()->removeObject(first.get());
         t.game()->getenemys()->addObject(first.get());
     }},
    {"enemy_fewer", [](BattleDigestTest& t) { t.game()->getenemys()->removeObjectAtIndex(0); }},
    {"tower_level", [](BattleDigestTest& t) { t.tower(1)->upLevel(); }},
    {"tower_tile",
     [](BattleDigestTest& t) { t.tower(0)->settileRect(platform::Rect(512, 512, 128, 128)); }},
    {"tower_targeting",
     [](BattleDigestTest& t) { t.tower(1)->setTargetChoice(TargetChoice::Closest); }},
    {"tower_kind",
     [](BattleDigestTest& t) {
         // The same tiles in the same order, the first of another kind.
         platform::RefPtr<MyEntity> second(t.tower(1));
         // Both tiles are copied and the second tower is held before the loop takes the towers
         // away.
         const platform::Rect firstTile = t.tower(0)->gettileRect();
         const platform::Rect secondTile = second->gettileRect();
         for (std::size_t i = 0; i < 2; ++i) {
             // Index 0 both times: once the first tower is out, the second has moved to the front.
             t.game()->model().removeTower(t.tower(0)->getTowerId());
             t.tower(0)->removeFromParent();
             t.game()->getmys()->removeObjectAtIndex(0);
         }
         // A TbObject now stands where the TowerObject stood, so only the kind at the first place
         // tells the two battles apart.
         t.stand(TbObject::create(), firstTile);
         t.stand(second.get(), secondTile);
     }},
    {"stars",
     [](BattleDigestTest& t) {
         t.game()->getlevel()->setLevelStar(platform::String::create("3"));
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryPartOfTheBattlesState, BattleStateChangeTest,
                         testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // underscores in the rows' names.
                             return std::string(info.param.what);
                         });

TEST_F(BattleDigestTest, WhatIsOnlyShownLeavesTheDigestAlone) {
    const std::uint32_t before = BattleDigest::of(game());
    game()->getgameLayer()->getcurrMap()->reorderChild(enemy(0), 7);
    // Flipped rather than set, so that it is a change whatever the value was.
    enemy(0)->setIsVisiable(!enemy(0)->getIsVisiable());
    game()->getgameUILayer()->getStartButton()->setVisible(true);
    // Towers and enemies are children of the map and keep their positions within it, so scrolling
    // it moves none of them for the digest.
    game()->getgameLayer()->getcurrMap()->setPosition(Point(-100, -50));
    layer()->setRangeShow(tower(0), Point(300, 300), true);
    EXPECT_EQ(BattleDigest::of(game()), before);
}

TEST(BattleDigestTextTest, DigestsAreEightHexDigitsBothWays) {
    EXPECT_EQ(BattleDigest::text(0x0badf00d), "0badf00d");
    std::uint32_t digest = 0;
    EXPECT_TRUE(BattleDigest::parse("0BADF00d", digest));
    EXPECT_EQ(digest, 0x0badf00du);
    // Too short, too long, a letter beyond f, and a leading blank, which the standard number
    // parsers would skip. The length must be eight and each character a hex digit.
    for (const char* bad : {"", "0badf00", "0badf00d0", "0badf00g", " badf00d"}) {
        EXPECT_FALSE(BattleDigest::parse(bad, digest)) << bad;
    }
}

} // namespace
