/*
 * Taps the mortar and airstrike buttons of the battle HUD and checks the player's stock, the count
 * labels, the recorded sounds and the tool layers on the battle layer. A test that needs stock
 * adds it to the shared PlayerBLL before startBattle, so that the HUD starts from it. From there
 * tapTool presses the button, and openedTool or anyToolOpen looks for the layer that should or
 * should not have appeared.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/battle/GameUILayer.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/tools/CannonKillLayer.h"
#include "Classes/tools/FullScreenKillLayer.h"
#include "ToolFixture.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"

using platform::Point;

namespace tools_test {
namespace {

class ToolBarTest : public ToolTest {
protected:
    static ToolsDef* tool(int number) {
        // The number picks the plist; ToolTest::writeContent writes Tools1.plist to Tools4.plist,
        // so only 1 to 4 can be loaded.
        return ToolsDefBLL::create()->createWithFile(
            ("data/modelData/Tools" + std::to_string(number) + ".plist").c_str());
    }
    static int stockOf(int number) {
        return PlayerBLL::sharePlayerBLL()->queryPlayerStore(tool(number));
    }
    void tapTool(int number) {
        auto* button =
            static_cast<platform::MenuItem*>(hud()->getToolMenu()->getChildByTag(number));
        // A failed ASSERT returns from this helper only; the calling test goes on, without a tap.
        ASSERT_NE(button, nullptr);
        // A node's position is relative to its parent, so the parent has to turn it into the world
        // point to tap.
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // The battle layer's tool layer, checked to stand where the battle layer puts it.
    template <class T> T* openedTool() const {
        T* layer = toolLayer<T>();
        // A missing layer is no failure here: null goes back and the caller asserts on it.
        if (layer) {
            EXPECT_EQ(layer->getZOrder(), kToolZOrder);
            EXPECT_EQ(layer->getTag(), kToolTag);
        }
        return layer;
    }
    bool anyToolOpen() const {
        return toolLayer<CannonKillLayer>() || toolLayer<FullScreenKillLayer>();
    }
};

TEST_F(ToolBarTest, AToolOutOfStockDoesNothingButClick) {
    for (int number : {GameUILayer::kMortar, GameUILayer::kAirstrike}) {
        SCOPED_TRACE("tool " + std::to_string(number));
        startBattle();
        // Starts the record afresh, so that the single sound expected below can only come from the
        // tap onwards.
        audio().clear();
        tapTool(number);
        stepFrames(1);
        EXPECT_FALSE(anyToolOpen());
        EXPECT_EQ(stockOf(number), 0);
        EXPECT_EQ(hud()->getToolCountLabel(number)->getString(), "0");
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(audio().effectStarts().size(), 1u);
        EXPECT_EQ(audio().effectStarts()[0].file, "data/geffect/okbackTouch.mp3");
    }
}

// The two below need the HUD's mortar and airstrike buttons to open the tool layers through the
// battle layer (showCannonKillGuide, showAllKillGuide); they are switched on when it does.
TEST_F(ToolBarTest, TheMortarButtonTakesOneAndOpensAnAimingMortar) {
    PlayerBLL::sharePlayerBLL()->addPlayStore(tool(GameUILayer::kMortar), 2);
    startBattle();
    tapTool(GameUILayer::kMortar);
    stepFrames(1);
    CannonKillLayer* mortar = openedTool<CannonKillLayer>();
    ASSERT_NE(mortar, nullptr);
    EXPECT_FALSE(mortar->getIsFired()) << "the tap on the button is not a shot";
    EXPECT_EQ(toolLayer<FullScreenKillLayer>(), nullptr);
    EXPECT_EQ(stockOf(GameUILayer::kMortar), 1);
    EXPECT_EQ(hud()->getToolCountLabel(GameUILayer::kMortar)->getString(), "1");
    tap(Point(500, 350));
    EXPECT_TRUE(mortar->getIsFired());
}

TEST_F(ToolBarTest, TheAirstrikeButtonTakesOneAndTheStrikeStartsAtOnce) {
    PlayerBLL::sharePlayerBLL()->addPlayStore(tool(GameUILayer::kAirstrike), 1);
    startBattle();
    audio().clear();
    tapTool(GameUILayer::kAirstrike);
    FullScreenKillLayer* strike = openedTool<FullScreenKillLayer>();
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(effectCount(FullScreenKillLayer::kPlaneSound), 1);
    EXPECT_EQ(toolLayer<CannonKillLayer>(), nullptr);
    EXPECT_EQ(stockOf(GameUILayer::kAirstrike), 0);
    EXPECT_EQ(hud()->getToolCountLabel(GameUILayer::kAirstrike)->getString(), "0");
    // The test never removes the layer itself; by now the strike must have ended and taken it off
    // the battle layer.
    stepFrames(186);
    EXPECT_EQ(toolLayer<FullScreenKillLayer>(), nullptr);
}

} // namespace
} // namespace tools_test
