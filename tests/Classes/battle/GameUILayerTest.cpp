/*
 * Plays the battle's HUD by touch and checks both what it shows and what it does to the battle
 * behind it. Taps go to the buttons on the screen, and their results are read back from the lives
 * and money of the map layer, the player's stock, the recorded sounds and the actions running on
 * icons and labels. Where a test needs stocked tools or tool values, it sets them before
 * startBattle(), so the HUD opens with them. Whether a touch reached the map is seen from the
 * range circle, which a tap on the map hides.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/ui/KoUIController.h"
#include "platform/armature/Armature.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

// Compares each axis within a thousandth of a point, because positions worked out from fractions,
// such as 64 * 0.2, are not exact in float.
void expectAt(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Gives the HUD tests access to tools by number: the number picks the tool's data file, its entry
// in the shared player's stock and, as a tag, its button in the tool menu.
class GameUILayerTest : public BattleTest {
protected:
    // The number becomes part of the path, so tool(4) reads data/modelData/Tools4.plist.
    static ToolsDef* tool(int number) {
        return ToolsDefBLL::create()->createWithFile(
            ("data/modelData/Tools" + std::to_string(number) + ".plist").c_str());
    }
    static void stock(int number, int count) {
        PlayerBLL::sharePlayerBLL()->addPlayStore(tool(number), count);
    }
    static int stockOf(int number) {
        return PlayerBLL::sharePlayerBLL()->queryPlayerStore(tool(number));
    }

    // The static_cast checks nothing: it relies on the tool menu holding menu items under these
    // tags.
    platform::MenuItem* toolButton(int number) const {
        return static_cast<platform::MenuItem*>(hud()->getToolMenu()->getChildByTag(number));
    }
    platform::Node* rangeCircle() const { return map()->getChildByTag(GameLayer::kRangeCircleTag); }
    // The first particle system among the direct children decides: it must have z-order 6. A node
    // without one answers false.
    static bool hasParticle(platform::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (dynamic_cast<platform::ParticleSystemQuad*>(child.get())) {
                return child->getZOrder() == 6;
            }
        }
        return false;
    }
};

TEST_F(GameUILayerTest, LaysOutTheBoardTheButtonsAndTheToolBar) {
    stock(GameUILayer::kAirstrike, 3);
    stock(GameUILayer::kMoneyBox, 7);
    startBattle();
    // These places are fractions of the 960 x 640 screen: 76.8 is 960 x 0.08, 70.4 is 640 x 0.11
    // and 601.6 is 640 x 0.94.
    expectAt(hud()->getStartButton()->getPosition(), Point(76.8f, 70.4f));
    expectAt(hud()->getSpeedButton()->getPosition(), Point(624, 601.6f));
    expectAt(hud()->getPauseButton()->getPosition(), Point(902.4f, 601.6f));
    EXPECT_EQ(hud()->getSpeedButton()->getSelectedIndex(), 0u);

    platform::Menu* tools = hud()->getToolMenu();
    ASSERT_EQ(tools->getChildrenCount(), 4u);
    // Compared with the children position by position, so the order of the buttons in the menu is
    // fixed as well as their tags.
    const int order[] = {GameUILayer::kAirstrike, GameUILayer::kMortar, GameUILayer::kMedicalKit,
                         GameUILayer::kMoneyBox};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tools->getChildren()[i]->getTag(), order[i]);
    }
    // Tool bar 320 x 90: the buttons sit at fractions of it.
    expectAt(toolButton(GameUILayer::kMortar)->getPosition(), Point(44.8f, 48.6f));
    // 272 is 320 x 0.85 and 48.6 is 90 x 0.54; the mortar's 44.8 above is 320 x 0.14.
    expectAt(toolButton(GameUILayer::kMoneyBox)->getPosition(), Point(272, 48.6f));
    // Indexed by the tool number less one: the 3 airstrikes stocked above show on tool 2 and the 7
    // money boxes on tool 4, and the two tools without stock show 0.
    const char* counts[] = {"0", "3", "0", "7"};
    for (int number = 1; number <= 4; ++number) {
        platform::LabelBMFont* label = hud()->getToolCountLabel(number);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), toolButton(number));
        EXPECT_EQ(label->getString(), counts[number - 1]) << "tool " << number;
        EXPECT_EQ(label->getAnchorPoint(), Point(1, 0.5f));
        // On a button 64 points wide the count ends at 57.6 for the first two tools and at 60.8
        // for the others. The anchor is on the label's right edge, so a longer number grows to the
        // left.
        float right = number <= 2 ? 0.9f : 0.95f;
        expectAt(label->getPosition(), Point(64 * right, 64 * 0.2f));
    }
    // The numbers just outside 1 to 4 answer null.
    EXPECT_EQ(hud()->getToolCountLabel(0), nullptr);
    EXPECT_EQ(hud()->getToolCountLabel(5), nullptr);

    KoUIController* control = hud()->getNodeControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getParent(), hud());
    EXPECT_EQ(control->getControllNode(), map());
    EXPECT_EQ(control->getScreenRect().size, platform::Size(960, 640));
    EXPECT_EQ(control->getZoomIn(), 2.0f);
    EXPECT_EQ(control->getZoomOut(), 1.0f);
}

// A touch that ends less than 60 points from where it began on both axes is a tap and
// reaches the controller; a longer one is a drag that pans the map and taps nothing.
TEST_F(GameUILayerTest, TapsReachTheControllerWhileDragsPanTheMap) {
    startBattle();
    const Point offBuild = screenOfTile(5, 2);
    // 59 and 60 points lie on the two sides of the limit and are tried along both axes. The last
    // case moves only 30 points up but 200 across: going past the limit on one axis is enough to
    // make a drag.
    const struct {
        Point end;
        bool tap;
    } cases[] = {
        {offBuild, true},
        {offBuild + Point(59, 0), true},
        {offBuild + Point(0, -59), true},
        {offBuild + Point(60, 0), false},
        {offBuild + Point(0, 60), false},
        {offBuild + Point(-200, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("end " + std::to_string(c.end.x) + "," + std::to_string(c.end.y));
        // The circle is the probe: a tap that reaches the controller hides it and a drag leaves it
        // showing. It is shown anew for each case because a tap in the case before has hidden it.
        mapLayer()->setRangeShow(TestTower::create(Point()), Point(300, 300), true);
        press(offBuild);
        release(c.end);
        EXPECT_EQ(rangeCircle()->isVisible(), !c.tap);
        stepSeconds(0.4); // any fling is over
        // Undoes any pan. The start point is a fixed place on the screen and would fall on another
        // part of the map if the map stayed moved.
        map()->setPosition(Point(0, -128));
    }

    // A drag moves the map under the finger.
    press(offBuild);
    moveTo(offBuild + Point(-150, 0));
    EXPECT_EQ(map()->getPosition(), Point(-150, -128));
    release(offBuild + Point(-150, 0));

    // A tap on a building tile is taken for building.
    capturedLog().clear();
    map()->setPosition(Point(0, -128));
    tap(screenOfTile(2, 1));
    EXPECT_TRUE(capturedLog().contains("可以建造"));
    capturedLog().clear();
    // The log was cleared after the building tile's tap, so a line found now could only come from
    // this one.
    tap(screenOfTile(5, 2));
    EXPECT_FALSE(capturedLog().contains("可以建造"));
}

TEST_F(GameUILayerTest, ButtonTapsDoNotReachTheMap) {
    startBattle();
    // The circle is the probe again: a press that passed through the button to the map would count
    // as a tap there and hide it.
    mapLayer()->setRangeShow(TestTower::create(Point()), Point(300, 300), true);
    tapNode(hud()->getSpeedButton());
    EXPECT_TRUE(rangeCircle()->isVisible());
}

// The medical kit adds lives and the money box money, each taking one from the stock.
TEST_F(GameUILayerTest, MedicalKitAndMoneyBoxUseTheirStock) {
    // One use is worth 5 lives or 100 money, which gives the 3 + 5 = 8 lives and 200 + 100 = 300
    // money expected below.
    writeTool(GameUILayer::kMedicalKit, "5");
    writeTool(GameUILayer::kMoneyBox, "100");
    stock(GameUILayer::kMedicalKit, 2);
    stock(GameUILayer::kMoneyBox, 1);
    startBattle({.lives = "3", .money = "200"});

    tapNode(toolButton(GameUILayer::kMedicalKit));
    EXPECT_EQ(mapLayer()->getCurrLive(), 8);
    EXPECT_EQ(hud()->getLivesLabel()->getString(), "8");
    EXPECT_EQ(stockOf(GameUILayer::kMedicalKit), 1);
    EXPECT_EQ(hud()->getToolCountLabel(GameUILayer::kMedicalKit)->getString(), "1");
    // Looked at right after the tap, since these effects are short: the same check on the money
    // icon a second later finds no action left.
    EXPECT_GT(hud()->getLifeIcon()->numberOfRunningActions(), 0u);
    EXPECT_GT(hud()->getLivesLabel()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(hasParticle(toolButton(GameUILayer::kMedicalKit)));
    EXPECT_EQ(audio().effectStarts().back().file, "data/geffect/okbackTouch.mp3");

    tapNode(toolButton(GameUILayer::kMoneyBox));
    EXPECT_EQ(mapLayer()->getCurrMoney(), 300);
    EXPECT_EQ(hud()->getMoneyLabel()->getString(), "300");
    EXPECT_EQ(stockOf(GameUILayer::kMoneyBox), 0);
    EXPECT_EQ(hud()->getToolCountLabel(GameUILayer::kMoneyBox)->getString(), "0");
    EXPECT_GT(hud()->getMoneyIcon()->numberOfRunningActions(), 0u);
    EXPECT_GT(hud()->getMoneyLabel()->numberOfRunningActions(), 0u);
    EXPECT_EQ(mapLayer()->getCurrLive(), 8);

    // Out of stock: only the click.
    stepSeconds(1);
    // The second that has just passed lets the effects of the successful tap end, so an action or
    // a particle found after the next tap could only come from the refused one.
    std::size_t effects = audio().effectStarts().size();
    tapNode(toolButton(GameUILayer::kMoneyBox));
    EXPECT_EQ(audio().effectStarts().size(), effects + 1);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 300);
    EXPECT_EQ(stockOf(GameUILayer::kMoneyBox), 0);
    EXPECT_EQ(hud()->getMoneyIcon()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(hasParticle(toolButton(GameUILayer::kMoneyBox)));

    // Once the battle is decided a tool does nothing, and the player keeps it.
    game()->gameOver();
    // The handler is called directly, so it is the handler's own refusal that is tested, whatever
    // the end of the battle does to touches on the HUD.
    hud()->shopHander(toolButton(GameUILayer::kMedicalKit));
    EXPECT_EQ(mapLayer()->getCurrLive(), 8);
    EXPECT_EQ(stockOf(GameUILayer::kMedicalKit), 1);
    EXPECT_FALSE(hasParticle(toolButton(GameUILayer::kMedicalKit)));
}

// The speed button doubles the game speed of every enemy and a second press brings it back;
// a wave launched at double speed starts at double speed.
TEST_F(GameUILayerTest, SpeedButtonDoublesTheGameSpeed) {
    // Two waves, one on each side of the bar, so that the second can be launched while the speed
    // is already doubled.
    startBattle({.enemys = "1-2-0|1-2-0"});
    tapNode(hud()->getStartButton());
    // Answers -1 when no walk action is running, so an enemy that stands still fails the
    // comparison and does not pass on a speed left in its state.
    auto walkSpeed = [](EnemyEntity* enemy) {
        return enemy->getArmature()->getActionByTag(EnemyEntity::kWalkActionTag)
                   ? enemy->state().walk.speedFactor()
                   : -1.0f;
    };

    tapNode(hud()->getSpeedButton());
    EXPECT_EQ(hud()->getSpeedButton()->getSelectedIndex(), 1u);
    EXPECT_EQ(game()->getGameSpeed(), 2.0f);
    EXPECT_EQ(audio().effectStarts().back().file, "data/geffect/okbackTouch.mp3");
    for (EnemyEntity* enemy : enemies()) {
        // The walk along the path and the animation of the figure are sped up separately; if only
        // one doubled, the steps would no longer match the ground covered.
        EXPECT_EQ(walkSpeed(enemy), 2.0f);
        EXPECT_EQ(enemy->getArmature()->getAnimation()->getSpeedScale(), 2.0f);
    }
    tapNode(hud()->getSpeedButton());
    EXPECT_EQ(hud()->getSpeedButton()->getSelectedIndex(), 0u);
    EXPECT_EQ(game()->getGameSpeed(), 1.0f);
    for (EnemyEntity* enemy : enemies()) {
        EXPECT_EQ(walkSpeed(enemy), 1.0f);
    }

    // The speed is left at 2 before the first wave dies, so the enemies compared afterwards set
    // out when it was already doubled.
    tapNode(hud()->getSpeedButton());
    killWave();
    ASSERT_EQ(mapLayer()->getCurrAttackNum(), 2);
    for (EnemyEntity* enemy : enemies()) {
        EXPECT_EQ(walkSpeed(enemy), 2.0f);
    }
}

TEST_F(GameUILayerTest, PauseButtonOpensThePausePopup) {
    startBattle();
    tapNode(hud()->getPauseButton());
    platform::Node* popup = hud()->getChildByTag(GameUILayer::kPauseTag);
    // A dynamic_cast of null gives null, so this one check fails both for no popup and for a popup
    // of another type.
    ASSERT_NE(dynamic_cast<PopPauseLayer*>(popup), nullptr);
    EXPECT_EQ(popup->getZOrder(), GameUILayer::kPauseZOrder);
    EXPECT_EQ(audio().effectStarts().back().file, "data/geffect/okbackTouch.mp3");
}

TEST_F(GameUILayerTest, TheWaveLabelPulsesForEveryNewWave) {
    startBattle({.enemys = "1-1-0|1-1-0|1-1-0"});
    // A second into the battle the label must be at rest: opening the first wave does not count as
    // a new wave.
    stepSeconds(1);
    EXPECT_EQ(hud()->getWaveLabel()->numberOfRunningActions(), 0u);
    EXPECT_EQ(hud()->getWaveLabel()->getScale(), 1.0f);
    tapNode(hud()->getStartButton());
    // Reporting this one death is enough to end the wave, so the label moves to the second of
    // three at once.
    game()->enemyEventHander(enemies()[0], GameBLL::kEnemyDied);
    EXPECT_EQ(hud()->getWaveLabel()->getString(), "2/3");
    // The pulse: 0.1 s wait, then twice 1.2, 1.5, 1.2, 1.0 at 0.1 s each.
    stepSeconds(0.3);
    // 0.3 s is the 0.1 s wait, 0.1 s to 1.2 and 0.1 s to 1.5: the first peak.
    EXPECT_NEAR(hud()->getWaveLabel()->getScale(), 1.5f, 0.01f);
    EXPECT_NEAR(hud()->getWaveIcon()->getScale(), 1.5f, 0.01f);
    // The whole pulse lasts 0.1 + 2 x 0.4 = 0.9 s, which 0.3 + 0.6 reaches.
    stepSeconds(0.6);
    EXPECT_EQ(hud()->getWaveLabel()->numberOfRunningActions(), 0u);
    EXPECT_EQ(hud()->getWaveLabel()->getScale(), 1.0f);
}

} // namespace
} // namespace battle_test
