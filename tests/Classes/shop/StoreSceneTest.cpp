#include <gtest/gtest.h>

#include <string>

#include "Classes/defs/ToolsDef.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/worldmap/MainMapScene.h"
#include "ShopFixture.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Sprite.h"

namespace shop_test {
namespace {

using platform::Point;

constexpr Point kBuyButton{816, 57.6f};
constexpr Point kBackButton{883.2f, 582.4f};

class StoreSceneTest : public ShopTest {
protected:
    StoreScene* openStore(int goldBars) {
        resetWallet();
        PlayerBLL::sharePlayerBLL()->addPlayMoney(goldBars);
        audio().clear();
        return show<StoreScene>(&StoreScene::scene);
    }
    static platform::MenuItem* toolButton(const StoreScene* store, int tool) {
        return dynamic_cast<platform::MenuItem*>(store->getToolMenu()->getChildByTag(tool));
    }
    static std::vector<std::string> counts(const StoreScene* store) {
        std::vector<std::string> shown;
        for (int tool = 1; tool <= StoreScene::kToolCount; ++tool) {
            shown.push_back(store->getCountLabel(tool)->getString());
        }
        return shown;
    }
    static platform::ParticleSystemQuad* burst(const StoreScene* store) {
        for (const auto& child : store->getToolBar()->getChildren()) {
            if (auto* particles = dynamic_cast<platform::ParticleSystemQuad*>(child.get())) {
                return particles;
            }
        }
        return nullptr;
    }
    int stock(StoreScene* store, int tool) {
        return PlayerBLL::sharePlayerBLL()->queryPlayerStore(store->getToolObject(tool));
    }
};

TEST_F(StoreSceneTest, OpensWithTheAirstrikeChosenAndTheStockAndGoldBarsShown) {
    StoreScene* store = openStore(7);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getSelectedTool(), StoreScene::kAirstrike);
    EXPECT_EQ(store->getNameLabel()->getString(), "Tool 2");
    EXPECT_EQ(store->getDescriptionLabel()->getString(), "About tool 2");
    EXPECT_TRUE(toolButton(store, StoreScene::kAirstrike)->isSelected());
    EXPECT_EQ(counts(store), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(store->getGoldLabel()->getString(), "7");
    EXPECT_EQ(touchSounds(), 1);
    // Each count stands on its own tool's picture on the bar.
    EXPECT_EQ(store->getCountLabel(StoreScene::kMortar)->getParent()->getPositionX(), 0.16f * 400);
    EXPECT_EQ(store->getCountLabel(StoreScene::kMoneyBox)->getParent()->getPositionX(),
              0.83f * 400);
}

TEST_F(StoreSceneTest, EachBuyAddsOneOfTheChosenToolAndSavesIt) {
    StoreScene* store = openStore(7);
    ASSERT_NE(store, nullptr);
    tapNode(toolButton(store, StoreScene::kMortar));
    EXPECT_EQ(store->getSelectedTool(), StoreScene::kMortar);
    EXPECT_EQ(store->getNameLabel()->getString(), "Tool 1");
    EXPECT_TRUE(toolButton(store, StoreScene::kMortar)->isSelected());
    EXPECT_FALSE(toolButton(store, StoreScene::kAirstrike)->isSelected());

    for (int i = 0; i < 3; ++i) {
        tap(kBuyButton);
    }
    EXPECT_EQ(counts(store), (std::vector<std::string>{"3", "0", "0", "0"}));
    EXPECT_EQ(stock(store, StoreScene::kMortar), 3);
    // Tools cost nothing in the store.
    EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), 7);
    EXPECT_EQ(store->getGoldLabel()->getString(), "7");

    PlayerBLL::purgeSharePlayerBLL(); // what a restart reads back
    platform::Dictionary* saved =
        platform::PropertyList::readDictionary(saveFolder().file("kPlayBaseData2.plist"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->valueForKey("ToolsKey1")->getString(), "3");
    EXPECT_EQ(stock(store, StoreScene::kMortar), 3);
}

TEST_F(StoreSceneTest, ThePurchaseBurstStandsOverTheBoughtToolOnTheBar) {
    StoreScene* store = openStore(0);
    ASSERT_NE(store, nullptr);
    const float expectedX[] = {95, 165, 235, 305};
    for (int tool = 1; tool <= StoreScene::kToolCount; ++tool) {
        SCOPED_TRACE(tool);
        tapNode(toolButton(store, tool));
        tap(kBuyButton);
        platform::ParticleSystemQuad* particles = burst(store);
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getPosition(), Point(expectedX[tool - 1], 40));
        EXPECT_EQ(particles->getZOrder(), StoreScene::kParticleZOrder);
        EXPECT_EQ(store->getCountLabel(tool)->getString(), "1");
        stepSeconds(1.0); // the burst ends and goes
        EXPECT_EQ(burst(store), nullptr);
    }
}

TEST_F(StoreSceneTest, BackReturnsToTheWorldMapThroughTheRouter) {
    ASSERT_NE(openStore(0), nullptr);
    audio().clear();
    tap(kBackButton);
    EXPECT_NE(dynamic_cast<MainMapScene*>(runningContent()), nullptr);
    EXPECT_GE(touchSounds(), 1);
}

} // namespace
} // namespace shop_test
