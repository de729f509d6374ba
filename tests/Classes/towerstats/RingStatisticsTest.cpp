#include <string>

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/PlacementFixture.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/defs/SkillDef.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/towerstats/TowerStatsPanel.h"
#include "platform/core/String.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"

namespace towerstats_test {
namespace {

using battle_test::ContentPlacementTest;

using platform::Point;

// Level 1 on normal; its arrow tower (kind 1) has damage 20 (+60 % a level), range 210
// (+10 %) and a second between shots (-15 %). The skill bought below makes the damage 30.
class RingStatisticsTest : public ContentPlacementTest {
protected:
    static constexpr Tile kTile{3, 4};

    void SetUp() override {
        ContentPlacementTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        SkillDef* skill = SkillDef::create();
        skill->setSkillFunc(platform::String::create("AttPower|+|10"));
        MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill);
        startBattle(1, 2);
        mapLayer()->setCurrMoney(5000);
    }
    PopUpLayer* openUpgradeRing() { return dynamic_cast<PopUpLayer*>(openPopupOn(kTile)); }
    void waitUntilReady(MyEntity* tower) {
        for (int frame = 0; frame < 600 && tower->isBusy(); ++frame) {
            stepFrames(1);
        }
    }
    struct Row {
        std::string value;
        std::string rise;
    };
    static void expectRows(const TowerStatsPanel* panel, const Row (&rows)[3],
                           const std::string& where) {
        for (int row = 0; row < TowerStatsPanel::kRows; ++row) {
            EXPECT_EQ(panel->valueText(row), rows[row].value) << where << " row " << row;
            EXPECT_EQ(panel->riseText(row), rows[row].rise) << where << " row " << row;
        }
    }
};

// The upgrade ring shows what the tower fights with (the skill included) and what the next
// level adds, in green; at the top level nothing more.
TEST_F(RingStatisticsTest, TheUpgradeRingShowsTheTowersOwnFiguresAndTheNextLevelsRise) {
    auto* build = dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile));
    ASSERT_NE(build, nullptr);
    tapNode(build->getTowerButton(1));
    MyEntity* tower = towerOn(kTile);
    ASSERT_NE(tower, nullptr);
    waitUntilReady(tower);
    ASSERT_FLOAT_EQ(tower->getAttPower(), 30); // the skill's
    ASSERT_FLOAT_EQ(tower->getAttRange(), 210);
    ASSERT_FLOAT_EQ(tower->getAttFreq(), 1);

    PopUpLayer* ring = openUpgradeRing();
    ASSERT_NE(ring, nullptr);
    expectRows(ring->getStatsPanel(), {{"30", "+18"}, {"210", "+21"}, {"1", "+0.18"}}, "level 1");
    EXPECT_EQ(ring->getStatsPanel()->getRiseLabel(0)->getColor().g, 230) << "green";

    for (int level = 2; level <= 3; ++level) {
        tapNode(ring->getUpgradeButton());
        waitUntilReady(tower);
        ASSERT_EQ(tower->getCurrLevel(), level);
        ring = openUpgradeRing();
        ASSERT_NE(ring, nullptr);
        const TowerStatsPanel* panel = ring->getStatsPanel();
        // Always the tower's own figures.
        EXPECT_EQ(panel->valueText(0), TowerStatsPanel::figure(tower->getAttPower()));
        EXPECT_EQ(panel->valueText(1), TowerStatsPanel::figure(tower->getAttRange()));
        EXPECT_EQ(panel->valueText(2), TowerStatsPanel::figure(1 / tower->getAttFreq()));
        if (level == 2) {
            expectRows(panel, {{"48", "+18"}, {"231", "+21"}, {"1.18", "+0.25"}}, "level 2");
        } else {
            expectRows(panel, {{"66", ""}, {"252", ""}, {"1.43", ""}}, "level 3");
        }
    }
}

// A press held half a second on a build button shows that kind's statistics (skills
// included) and builds nothing; a tap still builds; a press that moves a tap's distance first
// is a drag and shows none.
TEST_F(RingStatisticsTest, ALongPressOnABuildButtonShowsItsKindWithoutBuilding) {
    auto* ring = dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->getStatsPanel()->isVisible());
    const Point button = screenCentreOf(ring->getTowerButton(1));

    press(button);
    stepSeconds(PopBuilderLayer::kLongPressSeconds - 0.1);
    EXPECT_FALSE(ring->getStatsPanel()->isVisible()) << "not yet";
    stepSeconds(0.15);
    EXPECT_TRUE(ring->getStatsPanel()->isVisible());
    EXPECT_EQ(ring->getStatisticsKind(), 1);
    release(screenCentreOf(ring->getTowerButton(1)));
    EXPECT_EQ(builderWindow(), ring) << "the ring stays open";
    EXPECT_EQ(towerOn(kTile), nullptr);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 5000);
    expectRows(ring->getStatsPanel(), {{"30", "+18"}, {"210", "+21"}, {"1", "+0.18"}}, "kind 1");

    // Dragged: from one side of the button to the other, a tap's distance, then held; let go
    // off the button.
    const Point left = screenCentreOf(ring->getTowerButton(2)) - Point(31, 0);
    press(left);
    moveTo(left + Point(61, 0));
    stepSeconds(1);
    EXPECT_EQ(ring->getStatisticsKind(), 1) << "the drag showed nothing new";
    moveTo(left + Point(200, 0));
    release(left + Point(200, 0));
    EXPECT_EQ(towerOn(kTile), nullptr);

    ASSERT_EQ(builderWindow(), ring);
    tapNode(ring->getTowerButton(1));
    EXPECT_NE(towerOn(kTile), nullptr) << "a tap builds";
}

// The targeting button names the tower's choice and steps to the next one on each tap,
// leaving the ring open; the tower keeps its choice.
TEST_F(RingStatisticsTest, TheTargetingButtonStepsThroughTheChoicesWithTheRingOpen) {
    auto* build = dynamic_cast<PopBuilderLayer*>(openPopupOn(kTile));
    ASSERT_NE(build, nullptr);
    tapNode(build->getTowerButton(1));
    MyEntity* tower = towerOn(kTile);
    ASSERT_NE(tower, nullptr);
    waitUntilReady(tower);
    PopUpLayer* ring = openUpgradeRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTargetLabel()->getString(), "最前");
    const struct {
        TargetChoice choice;
        const char* name;
    } steps[] = {{TargetChoice::Last, "最后"},
                 {TargetChoice::Strongest, "最强"},
                 {TargetChoice::Closest, "最近"},
                 {TargetChoice::First, "最前"}};
    for (const auto& step : steps) {
        tapNode(ring->getTargetButton());
        EXPECT_EQ(builderWindow(), ring);
        EXPECT_EQ(tower->getTargetChoice(), step.choice);
        EXPECT_EQ(ring->getTargetLabel()->getString(), step.name);
    }
    tapNode(ring->getTargetButton());
    game()->dismissBuilderWindow();
    EXPECT_EQ(builderWindow(), nullptr);
    ring = openUpgradeRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTargetLabel()->getString(), "最后") << "kept by the tower";
}

} // namespace
} // namespace towerstats_test
