/*
 * Drives the skill screen by touch and checks what each action leaves on the screen, in the
 * wallet, in the log and in the save folder. A test opens the screen with a given balance, touches
 * tabs, items and the buy button, and compares the outcome. A purchase has effects in several
 * places: it takes the price, counts the skill, marks the item and writes a TowerData file for the
 * skill's kind. That file outlives the screen, so a later visit shows the raised numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/defs/SkillDef.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/ui/KoNotice.h"
#include "Classes/worldmap/MainMapScene.h"
#include "ShopFixture.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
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

// Places the tests touch directly, without looking up a node first.
constexpr Point kBuyButton{777.6f, 70.4f};
constexpr Point kBackButton{883.2f, 582.4f};

// The text expected for a tower kind when no skill description is shown. Range 150 and the 5 are
// fixed as writeContent sets them; the power varies, being 40 at first and 60 after one purchase.
std::string statistics(int kind, int power) {
    std::string id = std::to_string(kind);
    return "Tower " + id + "：T " + id + "\n伤害：" + std::to_string(power) +
           "\n范围：150\n破甲：5\ndesc " + id;
}

class SkillSceneTest : public ShopTest {
protected:
    // The order matters. The wallet is emptied before the money goes in, the money is there before
    // the screen is built, and the recorder is cleared last so that it holds just the sounds of
    // opening.
    SkillScene* openSkills(int goldBars) {
        resetWallet();
        PlayerBLL::sharePlayerBLL()->addPlayMoney(goldBars);
        audio().clear();
        return show<SkillScene>(&SkillScene::scene);
    }
    // The tag is the skill's place in the full list, counted from 0. Index 4 is skill 5, which is
    // in the menu while page two is shown.
    static platform::MenuItem* item(const SkillScene* screen, int index) {
        return dynamic_cast<platform::MenuItem*>(screen->getSkillMenu()->getChildByTag(index));
    }
    // A tab's tag is the number of the first skill on its page: 1, 5, 9 or 13.
    static platform::MenuItem* tab(const SkillScene* screen, int tag) {
        return dynamic_cast<platform::MenuItem*>(screen->getTabMenu()->getChildByTag(tag));
    }
    static std::vector<int> pageIndices(const SkillScene* screen) {
        std::vector<int> tags;
        for (const auto& child : screen->getSkillMenu()->getChildren()) {
            tags.push_back(child->getTag());
        }
        return tags;
    }
    // Collects each highlighted tab, so comparing with a list of one catches no highlight as well
    // as two. The cast relies on the tab menu holding nothing but menu items.
    static std::vector<int> selectedTabs(const SkillScene* screen) {
        std::vector<int> tags;
        for (const auto& child : screen->getTabMenu()->getChildren()) {
            if (static_cast<platform::MenuItem*>(child.get())->isSelected()) {
                tags.push_back(child->getTag());
            }
        }
        return tags;
    }
    // Matches the end of the path, so the folder in front doesn't matter. Children that aren't
    // sprites or have no texture are passed over, and null means that the picture isn't there.
    static platform::Sprite* childPicture(const platform::Node* item, const char* picture) {
        for (const auto& child : item->getChildren()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getSourcePath().ends_with(picture)) {
                return sprite;
            }
        }
        return nullptr;
    }
    static platform::Sprite* boughtMarker(const platform::Node* item) {
        return childPicture(item, "yigoumai.png");
    }
    // Asks the wallet and not the screen, so it shows what was really stored.
    int ownedSkill(const SkillScene* screen, int index) {
        return PlayerBLL::sharePlayerBLL()->queryPlayerSkill(
            screen->getSkills()->objectAs<SkillDef>(std::size_t(index)));
    }
    // Looks in the save folder, where a purchase puts its changed copy; the files from
    // writeContent lie elsewhere.
    bool writableTowerData(int kind) const {
        return std::filesystem::exists(
            saveFolder().file("TowerData" + std::to_string(kind) + ".plist"));
    }
};

TEST_F(SkillSceneTest, OpensOnPageOneWithTheBalanceAndTheFirstKindsStatistics) {
    SkillScene* screen = openSkills(25);
    ASSERT_NE(screen, nullptr);
    // All sixteen are loaded at once, although a page shows four.
    EXPECT_EQ(screen->getSkills()->count(), 16u);
    EXPECT_EQ(pageIndices(screen), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(selectedTabs(screen), std::vector<int>{1});
    // With nothing selected, the description shows the statistics of the page's kind.
    EXPECT_EQ(screen->getSelectedSkill(), nullptr);
    EXPECT_EQ(screen->getGoldLabel()->getString(), "25");
    EXPECT_EQ(screen->getDescriptionLabel()->getString(), statistics(1, 40));
    EXPECT_EQ(touchSounds(), 1);
    EXPECT_TRUE(capturedLog().contains("index:3,icon:data/imgs/skill.png"));
    // First row left and right, then the second row.
    EXPECT_LT(item(screen, 0)->getPositionX(), item(screen, 1)->getPositionX());
    EXPECT_EQ(item(screen, 0)->getPositionY(), item(screen, 1)->getPositionY());
    // Y grows upwards, so the second row has the smaller value.
    EXPECT_GT(item(screen, 1)->getPositionY(), item(screen, 2)->getPositionY());
    EXPECT_EQ(boughtMarker(item(screen, 0)), nullptr);
}

// Prices are in gold bars: each carries the gold-bar picture just left of its number, on its
// line, whatever the number's width.
TEST_F(SkillSceneTest, EachPriceCarriesTheGoldBarPictureJustLeftOfIt) {
    SkillScene* screen = openSkills(0);
    ASSERT_NE(screen, nullptr);
    for (int index : {0, 3}) { // prices 10 and 40
        SCOPED_TRACE(index);
        const platform::Node* skillItem = item(screen, index);
        platform::Sprite* gold = childPicture(skillItem, "xiaogold.png");
        ASSERT_NE(gold, nullptr);
        const platform::LabelTTF* price = nullptr;
        // The price label is recognised by its text, worked out from the index as writeContent
        // sets it.
        for (const auto& child : skillItem->getChildren()) {
            auto* label = dynamic_cast<platform::LabelTTF*>(child.get());
            if (label && label->getString() == std::to_string(10 * (index + 1))) {
                price = label;
            }
        }
        ASSERT_NE(price, nullptr);
        platform::Rect goldBox = gold->boundingBox();
        platform::Rect priceBox = price->boundingBox();
        // The two checks bound the gap: the picture may touch the number but not overlap it, and
        // must end less than 12 units before it.
        EXPECT_LE(goldBox.getMaxX(), priceBox.getMinX());
        EXPECT_GT(goldBox.getMaxX(), priceBox.getMinX() - 12) << "beside it, not far off";
        EXPECT_FLOAT_EQ(gold->getPositionY(), price->getPositionY());
    }
}

TEST_F(SkillSceneTest, SwitchingPagesKeepsOneTabHighlightedAndTheSelection) {
    SkillScene* screen = openSkills(0);
    ASSERT_NE(screen, nullptr);
    // Index 2 is skill 3. Selecting it replaces the statistics with the skill's own description.
    tapNode(item(screen, 2));
    ASSERT_NE(screen->getSelectedSkill(), nullptr);
    EXPECT_EQ(screen->getSelectedSkill()->getName()->getString(), "Skill 3");
    EXPECT_EQ(screen->getDescriptionLabel()->getString(), "About skill 3");
    EXPECT_TRUE(item(screen, 2)->isSelected());

    const struct {
        int tag;
        int kind;
    } pages[] = {{9, 3}, {5, 2}, {13, 4}, {1, 1}};
    // The pages are visited out of order and end at the first one. Tag 9 stands for kind 3 and
    // shows indices 8 to 11.
    for (const auto& page : pages) {
        SCOPED_TRACE(page.tag);
        tapNode(tab(screen, page.tag));
        EXPECT_EQ(selectedTabs(screen), std::vector<int>{page.tag});
        EXPECT_EQ(pageIndices(screen),
                  (std::vector<int>{page.tag - 1, page.tag, page.tag + 1, page.tag + 2}));
        EXPECT_EQ(screen->getDescriptionLabel()->getString(), statistics(page.kind, 40));
        // The selection outlasts the page that holds its item.
        EXPECT_EQ(screen->getSelectedSkill()->getName()->getString(), "Skill 3");
    }
}

TEST_F(SkillSceneTest, BuyingNeedsASelectionTheFullPriceAndASkillNotYetOwned) {
    // Skill 1 costs 10, so 10 bars leave "0" and 9 are one short. Only the lack of money brings up
    // the notice; an owned skill and a missing selection leave the screen as it was.
    const struct {
        const char* name;
        int goldBars;
        bool select;
        bool ownedBefore;
        bool bought;
        const char* label;
        bool refused; // the notice says why nothing was bought
    } cases[] = {
        {"exactly the price", 10, true, false, true, "0", false},
        {"one short", 9, true, false, false, "9", true},
        {"owned already", 50, true, true, false, "50", false},
        {"nothing selected", 50, false, false, false, "50", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        SkillScene* screen = openSkills(entry.goldBars);
        ASSERT_NE(screen, nullptr);
        SkillDef* first = screen->getSkills()->objectAs<SkillDef>(0); // price 10, kind 1
        if (entry.ownedBefore) {
            // Given after the screen was built, so the item was drawn without a marker and must
            // still have none after the touch.
            PlayerBLL::sharePlayerBLL()->addPlaySkill(first, 1);
        }
        if (entry.select) {
            tapNode(item(screen, 0));
        }
        // Clears what opening and selecting logged, so the check below sees the buy button alone.
        capturedLog().clear();
        tap(kBuyButton);

        // The count stays at 1 for a skill owned before, which shows that it isn't bought twice.
        EXPECT_EQ(ownedSkill(screen, 0), entry.bought || entry.ownedBefore ? 1 : 0);
        EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(),
                  entry.bought ? entry.goldBars - 10 : entry.goldBars);
        EXPECT_EQ(screen->getGoldLabel()->getString(), entry.label);
        EXPECT_EQ(writableTowerData(1), entry.bought);
        EXPECT_EQ(capturedLog().contains("buyHander:null"), !entry.select);
        platform::Node* notice = screen->getChildByTag(KoNotice::kTag);
        EXPECT_EQ(notice != nullptr, entry.refused);
        if (notice) {
            // Compares texture pointers, and so relies on the cache giving the same texture for
            // the same path.
            EXPECT_EQ(static_cast<platform::Sprite*>(notice)->getTexture(),
                      platform::TextureCache::shared().addImage(SkillScene::kNoGoldPicture));
        }
        platform::Sprite* marker = boughtMarker(item(screen, 0));
        EXPECT_EQ(marker != nullptr, entry.bought);
        if (marker) {
            // The marker exists at once but stays hidden at first; after 0.35 seconds it must be
            // visible at its full size.
            EXPECT_FALSE(marker->isVisible());
            stepSeconds(0.35);
            EXPECT_TRUE(marker->isVisible());
            EXPECT_FLOAT_EQ(marker->getScale(), 1.0f);
            tap(kBuyButton); // a second touch buys nothing more
            // Only the first case gets here, and it has spent its whole balance: 10 - 10 = 0.
            EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), 0);
        }
        // openSkills resets the wallet alone. A file left here would make the next case look as if
        // it had bought something.
        std::filesystem::remove(saveFolder().file("TowerData1.plist"));
    }
}

TEST_F(SkillSceneTest, APageTwoSkillRewritesOnlyKindTwoAndStaysBoughtOnLaterVisits) {
    SkillScene* screen = openSkills(100);
    ASSERT_NE(screen, nullptr);
    // The page comes first, as item 4 isn't in the menu on page one.
    tapNode(tab(screen, 5));
    tapNode(item(screen, 4)); // skill 5: kind 2, price 50, "AttPower|+|20"
    tap(kBuyButton);
    EXPECT_EQ(PlayerBLL::sharePlayerBLL()->queryPlayerMoney(), 50);
    EXPECT_EQ(screen->getGoldLabel()->getString(), "50");

    ASSERT_TRUE(writableTowerData(2));
    EXPECT_FALSE(writableTowerData(1));
    EXPECT_FALSE(writableTowerData(3));
    EXPECT_FALSE(writableTowerData(4));
    platform::Dictionary* written =
        platform::PropertyList::readDictionary(saveFolder().file("TowerData2.plist"));
    ASSERT_NE(written, nullptr);
    // The rule adds 20 to the 40 in the content file.
    EXPECT_EQ(written->valueForKey("AttPower")->getString(), "60");

    // Opened without openSkills, so the wallet and the tower file from the purchase are kept.
    SkillScene* again = show<SkillScene>(&SkillScene::scene);
    ASSERT_NE(again, nullptr);
    // Kind 1 shows its first numbers, as the purchase was for kind 2.
    EXPECT_EQ(again->getDescriptionLabel()->getString(), statistics(1, 40));
    tapNode(tab(again, 5));
    EXPECT_EQ(again->getDescriptionLabel()->getString(), statistics(2, 60));
    ASSERT_NE(boughtMarker(item(again, 4)), nullptr);
    // On a later visit the marker is visible straight away, with no time stepped.
    EXPECT_TRUE(boughtMarker(item(again, 4))->isVisible());
    EXPECT_EQ(boughtMarker(item(again, 5)), nullptr);
}

TEST_F(SkillSceneTest, BackReturnsToTheWorldMapThroughTheRouter) {
    ASSERT_NE(openSkills(0), nullptr);
    // Drops the sound of opening, so the count below comes from the touch and what follows it.
    audio().clear();
    tap(kBackButton);
    // runningContent() runs the frame in which the map takes over. If nothing is running the cast
    // gives null and the check fails cleanly.
    EXPECT_NE(dynamic_cast<MainMapScene*>(runningContent()), nullptr);
    EXPECT_GE(touchSounds(), 1);
}

} // namespace
} // namespace shop_test
