/*
 * Checks the hint shown after a lost battle, which names the wave and the enemy kind that got
 * through most and adds advice against that kind. Two tests feed EnemyGotThrough events into a
 * BattleStats and ask LoseHint::of() for the text and the picture; the last loses a battle and
 * reads the hint from the popup. The enemy values come from files that writeKind() puts among the
 * test's resources, so a kind has to be written before the hint about it is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BattlePopupFixture.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/LoseHint.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/battlestats/BattleStats.h"
#include "Classes/lang/UiText.h"
#include "harness/ContentFiles.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"

namespace battle_test {
namespace {

using testing_support::stringPlist;

// Lets a test make up an enemy kind by writing its data file, with the values as the strings that
// go into the plist.
class LoseHintTest : public BattlePopupTest {
protected:
    struct Kind {
        const char* name;
        const char* fly;
        const char* defence;
        const char* speed;
        const char* head;
    };
    // "data/modelData/EnemyData<id>.plist" with the values a hint reads.
    void writeKind(int id, const Kind& kind) {
        // Writing an id again replaces its file. The tests rely on this to give kind 31 new values
        // in each case and to take the picture away from kind 20.
        resources().write("data/modelData/EnemyData" + std::to_string(id) + ".plist",
                          stringPlist({{"EnemyName", kind.name},
                                       {"IsFly", kind.fly},
                                       {"Defence", kind.defence},
                                       {"Speed", kind.speed},
                                       {"EnemyID", std::to_string(id)},
                                       {"HeadPathFile", kind.head}}));
    }
};

TEST_F(LoseHintTest, NamesTheWorstWaveAndKindWithWhatStopsIt) {
    struct Case {
        Kind kind;
        const UiText& advice;
    };
    // Each case leads to a different advice. The first kind also has a defence of 3, yet flying
    // decides; a defence of 6 brings the armour advice. A Speed of 0.75 brings the speed advice
    // and 1.2 does not, so it is the low value that earns it. The last kind has none of these and
    // gets the advice on numbers.
    const Case cases[] = {
        {{"飞龙", "1", "3", "1.3", "data/imgs/head_e7.png"}, ui_text::kAdviceFlyers},
        {{"盾兵", "0", "6", "1.5", "data/imgs/head_e3.png"}, ui_text::kAdviceArmour},
        {{"猎犬", "0", "0", "0.75", "data/imgs/head_e2.png"}, ui_text::kAdviceSpeed},
        {{"步兵", "0", "0", "1.2", "data/imgs/head_e1.png"}, ui_text::kAdviceNumbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        writeKind(31, c.kind);
        BattleStats stats;
        stats.hear(EnemyGotThrough{2, 5}); // a kind with no file, outnumbered
        // Wave 3 lets two through and wave 2 only one, so the text names wave 3 and kind 31 with a
        // count of 2.
        stats.hear(EnemyGotThrough{3, 31});
        stats.hear(EnemyGotThrough{3, 31});
        const std::optional<LoseHint> hint = LoseHint::of(stats);
        // Ends the test here if there is no hint, because an empty optional must not be
        // dereferenced below.
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->text,
                  std::string("第3波：") + c.kind.name + "突破最多（2个）\n" + c.advice.chinese);
        EXPECT_EQ(hint->picture, c.kind.head);
        EXPECT_FALSE(hint->unnamed);
    }
}

TEST_F(LoseHintTest, AKindWithoutANameIsShownByItsPictureAndNoLeakGivesNoHint) {
    EXPECT_FALSE(LoseHint::of(BattleStats{}));

    // The name is empty, and a Speed of 0.8 still brings the speed advice.
    writeKind(32, {"", "0", "0", "0.8", "data/imgs/head_e6.png"});
    BattleStats stats;
    stats.hear(EnemyGotThrough{4, 32});
    const std::optional<LoseHint> hint = LoseHint::of(stats);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->unnamed);
    EXPECT_EQ(hint->picture, "data/imgs/head_e6.png");
    EXPECT_EQ(hint->text,
              std::string("第4波：这种敌人突破最多（1个）\n") + ui_text::kAdviceSpeed.chinese);
}

// The popup as a lost battle opens it: the hint from the enemies that reached the end, beside
// the kind's picture, or across the board when there is none; the statistics behind their
// button.
TEST_F(LoseHintTest, TheLosePopupShowsTheBattlesHintAndTogglesItsStatistics) {
    // The picture has to exist for the popup to place it beside the text; the last part of this
    // test shows the layout without one.
    addPicture("data/imgs/head_e2.png", 48, 48);
    // The fixture's enemies say they are kind 20.
    writeKind(20, {"猎犬", "0", "0", "0.75", "data/imgs/head_e2.png"});
    // With a single life, the first enemy to reach the end loses the battle.
    startBattle({.lives = "1", .enemys = "1-1-0"});
    game()->attack(1);
    stepSeconds(5); // the enemy walks to the end and takes the last life
    auto* popup = dynamic_cast<PopLoseLayer*>(hud()->getChildByTag(GameBLL::kEndPopupTag));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getHintLabel(), nullptr);
    EXPECT_EQ(popup->getHintLabel()->getString(),
              std::string("第1波：猎犬突破最多（1个）\n") + ui_text::kAdviceSpeed.chinese);
    ASSERT_NE(popup->getHintPicture(), nullptr);
    EXPECT_FLOAT_EQ(popup->getHintPicture()->getScale(), 1.0f);

    ASSERT_NE(popup->getStatsPanel(), nullptr);
    EXPECT_FALSE(popup->getStatsPanel()->isVisible());
    // Gives the popup time to settle before the button's place on the screen is worked out for the
    // tap.
    stepSeconds(0.3);
    tap(onScreen(popup->getStatsButton()));
    EXPECT_TRUE(popup->getStatsPanel()->isVisible());
    tap(onScreen(popup->getStatsButton()));
    EXPECT_FALSE(popup->getStatsPanel()->isVisible());

    // Without the picture the hint takes the board's width.
    writeKind(20, {"猎犬", "0", "0", "0.75", "data/imgs/none.png"});
    // The statistics are the same as before, but the hint is made anew from the rewritten file, so
    // the popup that is already open must drop its old picture.
    popup->setStats(game()->stats());
    EXPECT_EQ(popup->getHintPicture(), nullptr);
    ASSERT_NE(popup->getHintLabel(), nullptr);
    EXPECT_EQ(popup->getHintLabel()->getDimensions().width, 320);

    popup->setStats(BattleStats{});
    EXPECT_EQ(popup->getHintLabel(), nullptr) << "nothing got through: no hint";
}

} // namespace
} // namespace battle_test
