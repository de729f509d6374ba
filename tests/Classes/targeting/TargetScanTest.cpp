#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/targeting/TargetScan.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerFixture.h"
#include "Classes/tower/TowerObject.h"
#include "platform/core/Array.h"

namespace targeting_test {
namespace {

using tower_test::EnemyKind;
using tower_test::TowerTest;

using platform::Point;

const Point kTowerSpot(400, 300);

// One enemy of the table: its hit points, its distance right of the tower, and what it is
// doing.
struct Foe {
    float hp;
    float distance;
    bool flies = false;
    bool dying = false;
    bool walking = true;
};

// In list order. The tower reaches 150 points and, unless it may hit flyers, not the flyer.
const std::vector<Foe> kWave = {
    {50, 100},                                  // 0: the first acceptable
    {300, 140, /*flies=*/true},                 // 1: a flyer
    {120, 60},                                  // 2: strongest (the earlier of two)
    {500, 20, false, /*dying=*/true},           // 3: dying, skipped
    {120, 40},                                  // 4: closest, as strong as 2
    {900, 400},                                 // 5: out of range
    {800, 10, false, false, /*walking=*/false}, // 6: not yet entered
    {30, 90},                                   // 7: the last acceptable
};

class TargetScanTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        writeEnemyData(2, EnemyKind{"100", "0", "1"});
    }
    // The table's enemies on the map, in list order.
    std::vector<platform::RefPtr<platform::Ref>> wave() {
        std::vector<platform::RefPtr<platform::Ref>> enemies;
        for (const Foe& foe : kWave) {
            EnemyEntity* enemy = addEnemy(kTowerSpot + Point(foe.distance, 0), foe.flies ? 2 : 1);
            enemy->setMaxHp(foe.hp);
            enemy->setCurrHp(foe.hp);
            enemy->setisBeginMove(foe.walking);
            enemy->setIsCollision(!foe.dying);
            enemies.emplace_back(enemy);
        }
        return enemies;
    }
    int indexOf(const std::vector<platform::RefPtr<platform::Ref>>& enemies,
                const EnemyEntity* chosen) const {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            if (enemies[i].get() == chosen) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(TargetScanTest, EachChoicePicksItsEnemyAmongTheAcceptableOnes) {
    struct Case {
        TargetChoice choice;
        bool hitsFlyers;
        int expected;
    };
    const Case cases[] = {
        {TargetChoice::First, false, 0},     {TargetChoice::Last, false, 7},
        {TargetChoice::Strongest, false, 2}, {TargetChoice::Closest, false, 4},
        {TargetChoice::First, true, 0},      {TargetChoice::Last, true, 7},
        {TargetChoice::Strongest, true, 1},  {TargetChoice::Closest, true, 4},
    };
    writeTowerData(1, {{"IsSky", "0"}});
    writeTowerData(4, {{"IsSky", "1"}});
    const std::vector<platform::RefPtr<platform::Ref>> enemies = wave();
    for (const Case& c : cases) {
        MyEntity* tower = c.hitsFlyers ? static_cast<MyEntity*>(readyTower<TdObject>(kTowerSpot))
                                       : readyTower<TowerObject>(kTowerSpot);
        tower->setTargetChoice(c.choice);
        EXPECT_EQ(indexOf(enemies, TargetScan::choose(tower, enemies)), c.expected)
            << "choice " << static_cast<int>(c.choice) << (c.hitsFlyers ? " with flyers" : "");
    }
}

TEST_F(TargetScanTest, NoChoiceFindsAnEnemyWhenNoneIsAcceptableOrTheTowerIsNotReady) {
    const std::vector<platform::RefPtr<platform::Ref>> enemies = wave();
    const std::vector<platform::RefPtr<platform::Ref>> none = {enemies[3], enemies[5], enemies[6]};
    TowerObject* ready = readyTower<TowerObject>(kTowerSpot);
    TowerObject* building = placeTower<TowerObject>(kTowerSpot);
    building->build();
    for (int choice = 0; choice < target_choice::kCount; ++choice) {
        ready->setTargetChoice(static_cast<TargetChoice>(choice));
        building->setTargetChoice(static_cast<TargetChoice>(choice));
        EXPECT_EQ(TargetScan::choose(ready, none), nullptr) << choice;
        EXPECT_EQ(TargetScan::choose(building, enemies), nullptr) << choice;
    }
}

// A new tower shoots the first acceptable enemy in list order, as the battle always did; the
// button steps through the choices and round again; an upgrade keeps the choice.
TEST_F(TargetScanTest, TheChoiceStartsAtFirstCyclesAndOutlivesAnUpgrade) {
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EXPECT_EQ(tower->getTargetChoice(), TargetChoice::First);
    const TargetChoice order[] = {TargetChoice::Last, TargetChoice::Strongest,
                                  TargetChoice::Closest, TargetChoice::First};
    TargetChoice choice = TargetChoice::First;
    for (TargetChoice expected : order) {
        choice = target_choice::next(choice);
        EXPECT_EQ(choice, expected);
    }
    tower->setTargetChoice(TargetChoice::Strongest);
    tower->upLevel();
    stepSeconds(1.5); // the upgrade effect's loop
    ASSERT_EQ(tower->getCurrLevel(), 2);
    ASSERT_FALSE(tower->isBusy());
    EXPECT_EQ(tower->getTargetChoice(), TargetChoice::Strongest);
}

// The battle's per-frame test follows each tower's choice: two lightning towers (their hit
// lands at once) on the same wave, one on the first enemy, one on the strongest.
TEST_F(TargetScanTest, TheBattlesScanShootsWhomEachTowerChose) {
    writeTowerData(4, {{"AttPower", "40"}});
    const std::vector<platform::RefPtr<platform::Ref>> enemies = wave();
    platform::Array* list = platform::Array::create();
    for (const auto& enemy : enemies) {
        list->addObject(enemy.get());
    }
    TdObject* first = readyTower<TdObject>(kTowerSpot);
    TdObject* strongest = readyTower<TdObject>(kTowerSpot);
    strongest->setTargetChoice(TargetChoice::Strongest);
    platform::RefPtr<GameBLL> game = GameBLL::create();
    game->setenemys(list);
    game->getmys()->addObject(first);
    game->getmys()->addObject(strongest);
    game->collisions();
    std::vector<float> hp;
    for (const auto& item : enemies) {
        hp.push_back(static_cast<EnemyEntity*>(item.get())->getCurrHp());
    }
    EXPECT_EQ(hp[0], 50 - 40) << "the first enemy, by the first tower";
    EXPECT_EQ(hp[2], 120 - 40) << "the strongest, by the second";
    for (std::size_t i : {1u, 4u, 7u}) {
        EXPECT_EQ(hp[i], kWave[i].hp) << "enemy " << i;
    }
}

} // namespace
} // namespace targeting_test
