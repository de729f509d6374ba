/*
 * Brings up the lose and win popups on packed content, once in each language, and checks their
 * texts, statistics and buttons. The defeat is played out frame by frame, while the win is made by
 * feeding the battle's model directly and then declaring it won. Both tests open the statistics
 * and walk the node tree to see that the labels fit. The win test goes on to the world map through
 * the next level button.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/LoseHint.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "harness/PackedContentFixture.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"

namespace battle_test {
namespace {

// The end popups over the content pack, in each language: every text they show stands whole
// in its box. RAMPARTS_POPUP_SCREENSHOTS names a folder to keep pictures of them in.
class EndPopupContentTest : public testing_support::PackedContentFixture,
                            public testing::WithParamInterface<Language> {
protected:
    EndPopupContentTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}
    void SetUp() override {
        PackedContentFixture::SetUp();
        // Drops the shared language object first, so that the parameter's language is set on a new
        // one and not on what an earlier test used.
        LanguageBLL::purgeSharedLanguage();
        LanguageBLL::sharedLanguageBLL()->setLanguage(GetParam());
    }
    void TearDown() override {
        // The shared object outlives a test, so it is dropped here too, lest the language leak
        // into the next one.
        LanguageBLL::purgeSharedLanguage();
        PackedContentFixture::TearDown();
    }

    GameBLL* battle(int level, int difficulty) {
        startBattleQuickly(level, difficulty);
        // One frame puts the new scene on stage before a test taps or draws anything.
        stepFrames(1);
        return KoSystem::sharedKoSystem()->getgameBLL();
    }
    // A frame drawn into the offscreen target, kept as `name` in the languages's pictures.
    void picture(const std::string& name) {
        std::unique_ptr<platform::OffscreenRenderer> target =
            platform::OffscreenRenderer::create(960, 640);
        ASSERT_NE(target, nullptr);
        platform::Director::getInstance()->setRenderer(target.get());
        stepFrames(1);
        // Must come before the return, where the local target is destroyed and the director would
        // be left with a dangling renderer.
        platform::Director::getInstance()->setRenderer(&renderer());
        if (const char* folder = std::getenv("RAMPARTS_POPUP_SCREENSHOTS")) {
            const std::string code = GetParam() == Language::English ? "en" : "zh";
            EXPECT_TRUE(target->savePng(std::string(folder) + "/" + code + "-" + name + ".png"));
        }
    }
    // Goes down the whole tree below the node, hidden children included; the node itself is not
    // checked, so pass the popup and not a single label.
    static void expectFitted(const platform::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const platform::LabelTTF*>(child.get())) {
                EXPECT_TRUE(label->isTextFitted()) << label->getString();
                EXPECT_GT(label->getFittedFontSize(), 0);
            }
            expectFitted(child.get());
        }
    }
    void tapCentre(platform::Node* node) {
        const platform::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(platform::Point(size.width / 2, size.height / 2)));
    }
};

// Nobody defends level 1: the hint names the wave and kind that got through most.
TEST_P(EndPopupContentTest, TheLosePopupGivesItsHintAndTheStatistics) {
    GameBLL* game = battle(1, 2);
    ASSERT_NE(game, nullptr);
    tapCentre(game->getgameUILayer()->getStartButton());
    game->setFastForward();
    // Stops at the end of the battle or after 12000 frames; in the latter case the popup is not
    // there and the assertion below fails.
    for (int frame = 0; frame < 200 * 60 && !game->isBattleOver(); ++frame) {
        stepFrames(1);
    }
    auto* popup =
        dynamic_cast<PopLoseLayer*>(game->getgameUILayer()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    stepSeconds(0.5);
    ASSERT_NE(popup->getHintLabel(), nullptr);
    // The hint is worked out again from the same statistics, so the comparison holds in either
    // language without fixed texts.
    const std::optional<LoseHint> hint = LoseHint::of(game->stats());
    ASSERT_TRUE(hint);
    EXPECT_EQ(popup->getHintLabel()->getString(), hint->text);
    EXPECT_FALSE(hint->unnamed);
    EXPECT_NE(popup->getHintPicture(), nullptr);
    picture("lose");
    expectFitted(popup);

    tapCentre(popup->getStatsButton());
    ASSERT_TRUE(popup->getStatsPanel()->isVisible());
    picture("lose-statistics");
    expectFitted(popup->getStatsPanel());
}

// A won battle's popup, with the statistics its model's commands gave: towers that hit and
// killed, gold bars dropped.
TEST_P(EndPopupContentTest, TheWinPopupShowsTheGoldBarsTheNextLevelAndTheStatistics) {
    GameBLL* game = battle(1, 2); // its win opens level 2
    ASSERT_NE(game, nullptr);
    BattleModel& model = game->model();
    // Builds nine towers, which the hits below address by the numbers 1 to 9.
    for (int kind : {1, 2, 3, 4, 1, 1, 2, 3, 4}) {
        ASSERT_TRUE(model.buildTower(kind, 0));
    }
    for (int tower = 1; tower <= 9; ++tower) {
        // Tower n gets 7n hits, and the first of each three is marked as a kill: tower 1 has 7
        // hits with 3 kills, tower 9 has 63 with 21. Each tower thus has different figures to
        // show.
        for (int hit = 0; hit < tower * 7; ++hit) {
            model.enemyHit({tower, 37.5f, hit % 3 == 0});
        }
    }
    // Three different pairs of arguments, which give the three leaks counted in the rows below.
    model.enemyGotThrough(2, 2);
    model.enemyGotThrough(3, 2);
    model.enemyGotThrough(3, 1);
    model.goldBarsDropped(4);
    model.goldBarsDropped(3);
    game->gameWin();
    auto* popup =
        dynamic_cast<WinLayer*>(game->getgameUILayer()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    stepSeconds(2);
    // The two drops, 4 and 3, have to be added up.
    EXPECT_EQ(popup->getGoldBarsLabel()->getString(), "+7");
    EXPECT_TRUE(popup->getNextLevelButton()->isVisible());
    picture("win");
    expectFitted(popup);

    tapCentre(popup->getStatsButton());
    ASSERT_TRUE(popup->getStatsPanel()->isVisible());
    // Towers and leaks make 12 of the 14 rows, so a change to the panel's other rows also changes
    // this count.
    EXPECT_EQ(popup->getStatsPanel()->rows().size(), 14u) << "9 towers, 3 leaks";
    picture("win-statistics");
    expectFitted(popup->getStatsPanel());

    // The world map's screens are added to the router before the tap, because the button leads to
    // one of them.
    addWorldMapScreens(*KoSystem::sharedKoSystem());
    tapCentre(popup->getNextLevelButton());
    stepSeconds(1);
    // The map is expected as the running scene's first child; the cast gives null if another
    // screen is there.
    auto* map = dynamic_cast<MainMapScene*>(
        platform::Director::getInstance()->getRunningScene()->getChildren()[0].get());
    ASSERT_NE(map, nullptr);
    auto* info = dynamic_cast<LevelInfoLayer*>(map->getChildByTag(MainMapScene::kLevelInfoTag));
    ASSERT_NE(info, nullptr);
    // Level 1 was won, so the map must open with the details of level 2.
    EXPECT_EQ(info->getLevel()->getLevelID()->getString(), "2");
    picture("next-level");
}

// Runs both tests above once for each language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, EndPopupContentTest,
                         testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) {
                             // The returned word becomes part of the test's name, so it must
                             // differ between the languages and hold only letters, digits or
                             // underscores.
                             return info.param == Language::English ? "English" : "Chinese";
                         });

} // namespace
} // namespace battle_test
