/*
 * Drives the tool store as a player would, by touches, and checks what it shows, what the wallet
 * holds and what is saved. A test opens the store with a chosen number of gold bars, taps tool
 * buttons and the buy button, then compares labels, notice and particles with the shared
 * PlayerBLL. The save is read separately from its file, so a purchase that changed only memory
 * would be noticed. Tool definitions come from the fixture's content, and a test that wants
 * another price must write it before opening the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/defs/ToolsDef.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/ui/KoNotice.h"
#include "Classes/worldmap/MainMapScene.h"
#include "ShopFixture.h"
#include "harness/ContentFiles.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Sprite.h"

namespace shop_test {
namespace {

using platform::Point;

// World points on the 960 by 640 background: 816 is 0.85 of the width and 57.6 is 0.09 of the
// height. The back button below is at 0.92 and 0.91.
constexpr Point kBuyButton{816, 57.6f};
constexpr Point kBackButton{883.2f, 582.4f};

// Tools are numbered from 1 to kToolCount here, and the same number serves as button tag, as file
// suffix and in the wallet's save key.
class StoreSceneTest : public ShopTest {
protected:
    // The order matters: the wallet is filled before the scene is made, so the screen opens with
    // that sum, and the recording is cleared last, so sounds made by the opening itself still
    // count. Null means that the running layer is not a StoreScene.
    StoreScene* openStore(int goldBars) {
        resetWallet();
        PlayerBLL::sharePlayerBLL()->addPlayMoney(goldBars);
        audio().clear();
        return show<StoreScene>(&StoreScene::scene);
    }
    // A missing tag or a child of another type gives null, which the callers here do not check, so
    // `tool` must be a real tool number.
    static platform::MenuItem* toolButton(const StoreScene* store, int tool) {
        return dynamic_cast<platform::MenuItem*>(store->getToolMenu()->getChildByTag(tool));
    }
    // The labels as shown, in tool order: tool n is at index n - 1.
    static std::vector<std::string> counts(const StoreScene* store) {
        std::vector<std::string> shown;
        for (int tool = 1; tool <= StoreScene::kToolCount; ++tool) {
            shown.push_back(store->getCountLabel(tool)->getString());
        }
        return shown;
    }
    // Finds the first particle system among the bar's children; null means no burst is running,
    // which is how a test sees that one has ended.
    static platform::ParticleSystemQuad* burst(const StoreScene* store) {
        for (const auto& child : store->getToolBar()->getChildren()) {
            if (auto* particles = dynamic_cast<platform::ParticleSystemQuad*>(child.get())) {
                return particles;
            }
        }
        return nullptr;
    }
    // Asks the wallet and not the label, so that what is shown and what is owned are checked
    // apart.
    int stock(StoreScene* store, int tool) {
        return PlayerBLL::sharePlayerBLL()->queryPlayerStore(store->getToolObject(tool));
    }
    // The wallet as a restart reads it back: gold bars and the stock of `tool`.
    std::pair<std::string, std::string> savedWallet(int tool) {
        // Dropping the shared wallet makes the next sharePlayerBLL() call start from the save.
        // Pointers to the old one must not be used after this.
        PlayerBLL::purgeSharePlayerBLL();
        platform::Dictionary* saved =
            platform::PropertyList::readDictionary(saveFolder().file("kPlayBaseData2.plist"));
        if (!saved) {
            return {"no save", "no save"};
        }
        platform::String* money = saved->valueForKey("kMoney");
        // "absent" is kept apart from "0", so a test can tell that a refused purchase never wrote
        // a stock key.
        platform::String* count = saved->valueForKey("ToolsKey" + std::to_string(tool));
        return {money ? money->getString() : "absent", count ? count->getString() : "absent"};
    }
    // Tool `tool` as the content would write it, with `price` as its "Price" (none: no key).
    void writeTool(int tool, const char* price) {
        std::string id = std::to_string(tool);
        std::vector<std::pair<std::string, std::string>> keys = {{"Des", "About tool " + id},
                                                                 {"Type", id},
                                                                 {"Name", "Tool " + id},
                                                                 {"ToolsID", id},
                                                                 {"ToolsFunc", "0"}};
        if (price) {
            // Inserted after "Type", the place it has in the fixture's files. The text is written
            // as given, which lets tests use negative prices and ones too large for an int.
            keys.insert(keys.begin() + 2, {"Price", price});
        }
        resources().write("data/modelData/Tools" + id + ".plist",
                          testing_support::stringPlist(keys));
    }
    static platform::Node* notice(const StoreScene* store) {
        return store->getChildByTag(KoNotice::kTag);
    }
    // The chosen tool is marked by the frame behind its button alone: every button shows its
    // own picture, the darker one being a press's.
    static void expectFramed(const StoreScene* store, int tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        platform::Sprite* frame = store->getSelectionFrame();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->getPosition(), toolButton(store, tool)->getPosition());
        EXPECT_LT(frame->getZOrder(), store->getToolMenu()->getZOrder()) << "behind the buttons";
        // The cache answers the same texture for the same path, so comparing pointers identifies
        // the picture.
        EXPECT_EQ(frame->getTexture(),
                  platform::TextureCache::shared().addImage(StoreScene::kFramePicture));
        // The loop includes the chosen tool as well: its button must not look pressed either.
        for (int other = 1; other <= StoreScene::kToolCount; ++other) {
            EXPECT_FALSE(toolButton(store, other)->isSelected()) << other;
        }
    }
};

TEST_F(StoreSceneTest, OpensWithTheAirstrikeChosenAndTheStockAndGoldBarsShown) {
    StoreScene* store = openStore(7);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getSelectedTool(), StoreScene::kAirstrike);
    EXPECT_EQ(store->getNameLabel()->getString(), "Tool 2");
    EXPECT_EQ(store->getDescriptionLabel()->getString(), "About tool 2");
    expectFramed(store, StoreScene::kAirstrike);
    EXPECT_EQ(counts(store), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(store->getGoldLabel()->getString(), "7");
    // No touch has been made yet; this one click belongs to the opening.
    EXPECT_EQ(touchSounds(), 1);
    // Each count stands on its own tool's picture on the bar.
    EXPECT_EQ(store->getCountLabel(StoreScene::kMortar)->getParent()->getPositionX(), 0.16f * 400);
    EXPECT_EQ(store->getCountLabel(StoreScene::kMoneyBox)->getParent()->getPositionX(),
              0.83f * 400);
}

TEST_F(StoreSceneTest, EachBuyPaysThePriceAndAddsOneOfTheChosenTool) {
    // 65 pays for three tools at 20 and leaves 5, too little for a fourth.
    StoreScene* store = openStore(65);
    ASSERT_NE(store, nullptr);
    tapNode(toolButton(store, StoreScene::kMortar));
    EXPECT_EQ(store->getSelectedTool(), StoreScene::kMortar);
    EXPECT_EQ(store->getNameLabel()->getString(), "Tool 1");
    expectFramed(store, StoreScene::kMortar);

    for (int i = 0; i < 3; ++i) {
        tap(kBuyButton);
    }
    EXPECT_EQ(counts(store), (std::vector<std::string>{"3", "0", "0", "0"}));
    EXPECT_EQ(stock(store, StoreScene::kMortar), 3);
    EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), 5); // three times 20
    EXPECT_EQ(store->getGoldLabel()->getString(), "5");
    EXPECT_EQ(notice(store), nullptr);

    // savedWallet also drops the shared wallet, so the stock asked for on the next line has been
    // read back from the save.
    EXPECT_EQ(savedWallet(StoreScene::kMortar), std::make_pair(std::string("5"), std::string("3")));
    EXPECT_EQ(stock(store, StoreScene::kMortar), 3);
}

// Exactly the price buys and leaves nothing; one short is refused and leaves wallet and stock
// as they were, in memory and in the save; more than the price buys and keeps the change.
TEST_F(StoreSceneTest, ABuyNeedsTheWholePriceAndARefusalChangesNothingSaved) {
    const struct {
        const char* name;
        int goldBars;
        bool bought;
    } cases[] = {
        {"exactly the price", 20, true},
        {"one short", 19, false},
        {"more than the price", 21, true},
    };
    // Each round starts with a fresh wallet and a new scene, so neither a purchase nor a notice
    // carries over into the next case.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        StoreScene* store = openStore(entry.goldBars);
        ASSERT_NE(store, nullptr);
        // Forgets the opening's click, so the one counted below is the buy button's.
        audio().clear();
        tap(kBuyButton);
        int left = entry.bought ? entry.goldBars - 20 : entry.goldBars;
        EXPECT_EQ(store->getGoldLabel()->getString(), std::to_string(left));
        EXPECT_EQ(store->getCountLabel(StoreScene::kAirstrike)->getString(),
                  entry.bought ? "1" : "0");
        EXPECT_EQ(touchSounds(), 1) << "the click answers the touch either way";
        platform::Node* refusal = notice(store);
        // Notice and purchase exclude each other: the two sides are equal only if a notice appears
        // exactly when nothing was bought.
        ASSERT_EQ(refusal != nullptr, !entry.bought);
        if (refusal) {
            EXPECT_EQ(static_cast<platform::Sprite*>(refusal)->getTexture(),
                      platform::TextureCache::shared().addImage(StoreScene::kNoGoldPicture));
            EXPECT_TRUE(refusal->isVisible());
            // Steps through the time shown and the fade, with 0.3 s to spare for the removal.
            stepSeconds(KoNotice::kShownSeconds + KoNotice::kFadeSeconds + 0.3);
            EXPECT_EQ(notice(store), nullptr) << "the notice goes by itself";
        }
        // With 21 gold bars the save must hold "1" and "1"; with 19 it must hold "19" and no stock
        // key at all.
        EXPECT_EQ(savedWallet(StoreScene::kAirstrike),
                  std::make_pair(std::to_string(left), std::string(entry.bought ? "1" : "absent")));
    }
}

// The price stands beside the buy button, in one row: the chosen tool's small picture, the
// gold-bar picture, the number; the row follows the chosen tool and the button keeps its place.
TEST_F(StoreSceneTest, TheChosenToolsPriceStandsBesideTheBuyButton) {
    // A price unlike the others shows that the number follows the choice, and its third digit
    // makes the row wider, so the centring is tested at two widths.
    writeTool(StoreScene::kMortar, "125");
    StoreScene* store = openStore(0);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->getPriceIcon(), nullptr);
    ASSERT_NE(store->getPriceTool(), nullptr);
    const struct {
        int tool;
        const char* price;
        const char* picture;
    } choices[] = {
        {StoreScene::kAirstrike, "20", "data/imgs/pricetool2.png"},
        {StoreScene::kMortar, "125", "data/imgs/pricetool1.png"},
        {StoreScene::kMoneyBox, "20", "data/imgs/pricetool4.png"},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.picture);
        // The airstrike is already chosen on opening, so the first round checks the row as the
        // store first shows it, without a tap.
        if (choice.tool != store->getSelectedTool()) {
            tapNode(toolButton(store, choice.tool));
        }
        EXPECT_EQ(store->getPriceLabel()->getString(), choice.price);
        EXPECT_EQ(store->getPriceTool()->getTexture(),
                  platform::TextureCache::shared().addImage(choice.picture));

        platform::Rect tool = store->getPriceTool()->boundingBox();
        platform::Rect icon = store->getPriceIcon()->boundingBox();
        platform::Rect price = store->getPriceLabel()->boundingBox();
        // Left to right the row is tool, gold bar, number; the boxes may touch but not overlap.
        EXPECT_LE(tool.getMaxX(), icon.getMinX());
        EXPECT_LE(icon.getMaxX(), price.getMinX());
        EXPECT_NEAR(tool.getMidY(), price.getMidY(), 0.5f);
        EXPECT_NEAR(icon.getMidY(), price.getMidY(), 0.5f);
        // The middle is taken between the outer edges of the whole row, from the tool's left to
        // the number's right, and must be within one point of 816.
        EXPECT_NEAR((tool.getMinX() + price.getMaxX()) / 2, kBuyButton.x, 1.0f) << "centred";
        EXPECT_GT(std::min(tool.getMinY(), icon.getMinY()), kBuyButton.y) << "above the button";
        // The row's top must stay below 57.6 + 120 = 177.6, which keeps it near the button.
        EXPECT_LT(std::max(tool.getMaxY(), icon.getMaxY()), kBuyButton.y + 120);
    }
    // The money box is chosen by now and costs 20 while the wallet is empty, so a notice proves
    // that the tap reached the button.
    tap(kBuyButton); // still where it was: a buy refused for want of gold bars
    EXPECT_NE(notice(store), nullptr);
}

// What the definition's "Price" says decides: none is free, a negative price is refused with a
// log line (a purchase never gives gold bars), a huge one is refused without overflowing.
TEST_F(StoreSceneTest, MissingNegativeAndHugePricesNeverBreakTheWallet) {
    // The huge price is beyond the largest int, 2147483647, and the wallet beside it is only 647
    // below that limit, so a price cut down to an int or a sum that wraps round would show. The
    // last case spends the whole int range down to 0.
    const struct {
        const char* name;
        const char* price; // null: no "Price" key
        int goldBars;
        bool bought;
        int left;
        bool logged;
    } cases[] = {
        {"missing: free", nullptr, 0, true, 0, false},
        {"negative: refused", "-30", 5, false, 5, true},
        {"huge: refused", "99999999999", 2147483000, false, 2147483000, false},
        {"as large as an int, with as much", "2147483647", 2147483647, true, 0, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Written before the store is opened, so that the screen finds this price and not the
        // fixture's 20.
        writeTool(StoreScene::kAirstrike, entry.price);
        StoreScene* store = openStore(entry.goldBars);
        ASSERT_NE(store, nullptr);
        // Cleared after the opening, so that only what the purchase logs is looked at.
        capturedLog().clear();
        tap(kBuyButton);
        EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), entry.left);
        EXPECT_EQ(stock(store, StoreScene::kAirstrike), entry.bought ? 1 : 0);
        EXPECT_EQ(notice(store) != nullptr, !entry.bought);
        EXPECT_EQ(capturedLog().contains("refused a negative price"), entry.logged);
        EXPECT_GE(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), 0);
    }
}

TEST_F(StoreSceneTest, ThePurchaseBurstStandsOverTheBoughtToolOnTheBar) {
    // Exactly four purchases at 20, one for each tool.
    StoreScene* store = openStore(80);
    ASSERT_NE(store, nullptr);
    // Places along the bar, 70 apart: tool 1 at 95, tool 4 at 95 + 3 × 70 = 305.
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
        // The wait is needed for the next round too: burst answers the first particle system it
        // finds, so one left over would be taken for the next tool's.
        stepSeconds(1.0); // the burst ends and goes
        EXPECT_EQ(burst(store), nullptr);
    }
}

TEST_F(StoreSceneTest, BackReturnsToTheWorldMapThroughTheRouter) {
    ASSERT_NE(openStore(0), nullptr);
    audio().clear();
    tap(kBackButton);
    // runningContent steps a frame before it looks, which gives the change of scene time to
    // happen. The store's pointer is not kept, as its scene is being replaced.
    EXPECT_NE(dynamic_cast<MainMapScene*>(runningContent()), nullptr);
    // At least one, since this check leaves room for further clicks with the same sound while the
    // map opens.
    EXPECT_GE(touchSounds(), 1);
}

} // namespace
} // namespace shop_test
