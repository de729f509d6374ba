/*
 * Checks level progress from a first run through wins, restarts and damaged saves. Results are
 * compared in three places: the property list on disk, the road mark in the settings and the level
 * states in memory. Wins enter through one helper that takes the same call as a finished battle.
 * The progress object reads its file on first use, so a test that writes a save by hand does so
 * before that use or restarts afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/defs/LevelButtonDef.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "SaveFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

using platform::String;

namespace {

// The whole progress file as key → text.
using Entries = std::map<std::string, std::string>;

// A null dictionary gives an empty map. A value that is not text gets a marker instead of being
// skipped, so a wrong type fails the comparison.
Entries entriesOf(platform::Dictionary* dict) {
    Entries entries;
    if (dict) {
        for (const auto& [key, value] : dict->entries()) {
            auto* text = dynamic_cast<String*>(value.get());
            entries[key] = text ? text->getString() : "<not text>";
        }
    }
    return entries;
}

// A won battle as the battle controller hands it over.
void win(int level, int lv, int stars) {
    // The numbers travel as text. win(1, 2, 3) means level 1 on normal with three stars and ends
    // up in the file as L-1-2 = "3".
    LevelDataDef* def = LevelDataDef::create();
    def->setLevelID(String::createWithFormat("%d", level));
    def->setLevelLv(String::createWithFormat("%d", lv));
    def->setLevelStar(String::createWithFormat("%d", stars));
    LevelBLL::sharedLevelBLL()->saveLevelInfo(def);
}

// Levels count from 1, the list from 0. The state is looked up anew on each call, so a check after
// a win or a refresh sees the current entry.
LevelState* state(int level) {
    return LevelBLL::sharedLevelBLL()->getLevelDatas()->objectAs<LevelState>(level - 1);
}

int activeLevel() {
    // The default of -99 tells a missing key from a stored 0, which means that no road is pending.
    return platform::Settings::shared().getIntegerForKey("KActiveLevel", -99);
}

class LevelProgress : public SaveFixture {
protected:
    Entries progressFile() const { return entriesOf(savedFile("kLevelData.plist")); }
};

} // namespace

TEST_F(LevelProgress, FirstRunOpensLevelOneOnly) {
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    // The number is the highest open level, not a count of wins, so a fresh save already holds 1.
    EXPECT_EQ(levels->currCompleteLevel(), 1);
    EXPECT_EQ(levels->readPathAnimate(), 0);
    EXPECT_EQ(progressFile(), (Entries{{"kCompleteLevel", "1"}}));

    // These two stop the test on a wrong count, before the loop indexes the lists.
    ASSERT_EQ(levels->getLevelButtons()->count(), 12u);
    ASSERT_EQ(levels->getLevelDatas()->count(), 12u);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        auto* button = levels->getLevelButtons()->objectAs<LevelButtonDef>(i - 1);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getButtonID()->intValue(), i);
        EXPECT_EQ(state(i)->getLevelID(), i);
        EXPECT_EQ(state(i)->getIsComplete(), i == 1);
        EXPECT_EQ(state(i)->getIsShowPath(), i == 1);
        EXPECT_FALSE(state(i)->getIsShowPathAnimate());
        EXPECT_EQ(state(i)->getStarNum(), 0);
    }
    // -1 means the difficulty has no entry yet; an opened but unwon one reads 0. Easy is still the
    // highest difficulty on offer, hence 1 below.
    EXPECT_EQ(levels->getLevelComplete(1, LevelLvEasy), -1);
    EXPECT_EQ(levels->getMaxLevelLv(1), 1);
    EXPECT_EQ(levels->getMaxLevelStar(1), 0);
}

TEST_F(LevelProgress, FirstWinOpensNormalAndTheNextLevelWithItsRoadPending) {
    win(1, 1, 3);
    // One win touches four entries: the open level goes from 1 to 2, easy gets its stars, normal
    // is opened with 0, and the road to level 2 is marked as pending.
    EXPECT_EQ(
        progressFile(),
        (Entries{{"kCompleteLevel", "2"}, {"L-1-1", "3"}, {"L-1-2", "0"}, {"KActiveLevel", "2"}}));
    EXPECT_EQ(activeLevel(), 2);
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->getMaxLevelLv(1), 2);

    EXPECT_EQ(state(1)->getStarNum(), 3);
    EXPECT_TRUE(state(1)->getIsShowPath());
    EXPECT_TRUE(state(2)->getIsComplete());
    // A pending road is not shown as finished, although the level itself is already open.
    EXPECT_FALSE(state(2)->getIsShowPath());
    EXPECT_TRUE(state(2)->getIsShowPathAnimate());
    EXPECT_FALSE(state(3)->getIsComplete());

    // The road has been drawn in: the map clears the mark and rebuilds.
    LevelBLL::sharedLevelBLL()->setPathAnimate(0);
    LevelBLL::sharedLevelBLL()->refreshData();
    EXPECT_TRUE(state(2)->getIsShowPath());
    EXPECT_FALSE(state(2)->getIsShowPathAnimate());
    EXPECT_EQ(activeLevel(), 0);
}

TEST_F(LevelProgress, ALaterLowerScoreReplacesTheStoredOne) {
    win(1, 1, 3);
    Entries before = progressFile();
    win(1, 1, 1);
    // Only the easy entry differs. The open level and the road mark stay at 2, and normal keeps
    // its 0.
    before["L-1-1"] = "1";
    EXPECT_EQ(progressFile(), before);
    EXPECT_EQ(activeLevel(), 2);
    EXPECT_EQ(state(1)->getStarNum(), 1); // the best of 1 on easy and 0 on normal
}

TEST_F(LevelProgress, EachDifficultyOpensTheNextUpToHard) {
    win(1, 1, 2);
    win(1, 2, 3);
    EXPECT_EQ(progressFile(), (Entries{{"kCompleteLevel", "2"},
                                       {"L-1-1", "2"},
                                       {"L-1-2", "3"},
                                       {"L-1-3", "0"},
                                       {"KActiveLevel", "2"}}));
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->getMaxLevelLv(1), 3);

    // Hard is the last difficulty, so this win adds no further entry for level 1.
    win(1, 3, 1);
    win(1, 1, 1); // easy again leaves normal's stars alone
    EXPECT_EQ(progressFile(), (Entries{{"kCompleteLevel", "2"},
                                       {"L-1-1", "1"},
                                       {"L-1-2", "3"},
                                       {"L-1-3", "1"},
                                       {"KActiveLevel", "2"}}));
    // The best of 1, 3 and 1 over the three difficulties.
    EXPECT_EQ(state(1)->getStarNum(), 3);
}

TEST_F(LevelProgress, WinningLevelTwelveOpensEverything) {
    // Played in order, each win opens the next level: twelve wins take the open level from 1 to
    // 13, one past the last.
    for (int level = 1; level <= 12; ++level) {
        win(level, 1, 2);
    }
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    EXPECT_EQ(progressFile()["kCompleteLevel"], "13");
    EXPECT_EQ(activeLevel(), 13);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_TRUE(state(i)->getIsComplete()) << i;
        EXPECT_TRUE(state(i)->getIsShowPath()) << i;
        // The mark is 13, which matches none of the twelve levels, so no road waits to be drawn.
        EXPECT_FALSE(state(i)->getIsShowPathAnimate()) << i;
        EXPECT_EQ(levels->getMaxLevelLv(i), 2) << i;
    }
}

TEST_F(LevelProgress, StoringTheSameWinTwiceChangesNothing) {
    win(3, 1, 1); // a level not yet open still records its stars
    win(1, 1, 2);
    Entries once = progressFile();
    // The raw bytes are compared too, because the map would hide a change in order or layout.
    std::string bytes = saves.read("kLevelData.plist");
    win(1, 1, 2);
    EXPECT_EQ(progressFile(), once);
    EXPECT_EQ(saves.read("kLevelData.plist"), bytes);
    EXPECT_EQ(activeLevel(), 2);
}

TEST_F(LevelProgress, DifficultyOutsideOneToThreeIsReportedAndFindsNothing) {
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    for (int lv : {0, 4, -1}) {
        // A new capture for each value, so that exactly one assertion is expected each time.
        platform::LogCapture capture;
        EXPECT_EQ(levels->getLevelComplete(1, static_cast<LevelLv>(lv)), -1);
        EXPECT_EQ(capture.assertions(), std::vector<std::string>{"level must >1 <3"});
        EXPECT_EQ(capture.errorLines(),
                  std::vector<std::string>{"Classes/LevelBLL function:getLevelComplete line:185"});
    }
    platform::LogCapture quiet;
    // Hard has no entry here, yet it is a valid difficulty: a missing result alone raises no
    // assertion.
    levels->getLevelComplete(1, LevelLvHard);
    EXPECT_TRUE(quiet.assertions().empty());
}

TEST_F(LevelProgress, ProgressSurvivesARestart) {
    win(1, 1, 3);
    win(1, 2, 2);
    restart();
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    EXPECT_EQ(levels->currCompleteLevel(), 2);
    EXPECT_EQ(levels->getLevelComplete(1, LevelLvNormal), 2);
    // The normal win opened hard, so the highest difficulty is 3 even though hard has no stars.
    EXPECT_EQ(levels->getMaxLevelLv(1), 3);
    EXPECT_EQ(levels->readPathAnimate(), 2);
    EXPECT_TRUE(state(2)->getIsShowPathAnimate());
    EXPECT_EQ(state(1)->getStarNum(), 3);
}

TEST_F(LevelProgress, StoredStarsReadAsIntegersWithinZeroToThree) {
    struct Case {
        const char* stored;
        int stars;
    };
    // Leading digits count, so "2abc" gives 2, and text without any gives 0. The result is then
    // held to 0 to 3: "7" becomes 3 and "-2" becomes 0. The last number is too large for 32 bits
    // and must still give 3, not a wrapped value.
    for (Case c :
         {Case{"2", 2}, {"2abc", 2}, {"x", 0}, {"", 0}, {"7", 3}, {"-2", 0}, {"99999999999", 3}}) {
        // kCompleteLevel has to be present, or the whole file would be set aside and the stars
        // under test lost with it.
        saves.write("kLevelData.plist", plist(std::string("<key>kCompleteLevel</key><string>1"
                                                          "</string><key>L-1-1</key><string>") +
                                              c.stored + "</string>"));
        restart();
        EXPECT_EQ(LevelBLL::sharedLevelBLL()->getLevelComplete(1, LevelLvEasy), c.stars)
            << c.stored;
        EXPECT_EQ(state(1)->getStarNum(), c.stars) << c.stored;
    }
}

TEST_F(LevelProgress, AnUnusableSaveIsKeptAsideAndPlayStartsAfresh) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases run from bytes that do not parse to a well-formed list with the wrong content. In
    // the last two L-1-1 is sound, but without a readable kCompleteLevel the whole file is
    // refused.
    for (const Case& c : {
             Case{"not a property list", "kCompleteLevel=5"},
             Case{"truncated", plist("<key>kCompleteLevel</key><string>5</string>").substr(0, 60)},
             Case{"root is an array", "<plist><array><string>5</string></array></plist>"},
             Case{"no kCompleteLevel", plist("<key>L-1-1</key><string>3</string>")},
             Case{
                 "kCompleteLevel not text",
                 plist("<key>kCompleteLevel</key><dict></dict><key>L-1-1</key><string>3</string>")},
         }) {
        SCOPED_TRACE(c.what);
        // A copy left by the previous case would push this one to a numbered name, and the check
        // below reads the plain name.
        std::filesystem::remove(saves.file("kLevelData.plist.corrupt"));
        saves.write("kLevelData.plist", c.bytes);
        restart();
        // Must start before the next line, where the save is read and the message logged.
        platform::LogCapture capture;
        LevelBLL* levels = LevelBLL::sharedLevelBLL();
        EXPECT_EQ(saves.read("kLevelData.plist.corrupt"), c.bytes);
        EXPECT_TRUE(capture.contains("kept as " + saves.file("kLevelData.plist.corrupt")));
        EXPECT_EQ(levels->currCompleteLevel(), 1);
        EXPECT_EQ(levels->getLevelComplete(1, LevelLvEasy), -1);
        // The new file starts from nothing; the stars of the refused save are not carried over.
        EXPECT_EQ(progressFile(), (Entries{{"kCompleteLevel", "1"}}));
    }
}

TEST_F(LevelProgress, ASecondUnusableSaveDoesNotReplaceTheFirstOneKept) {
    saves.write("kLevelData.plist", "first");
    // Called only for its effect: the first use reads the save and sets it aside.
    LevelBLL::sharedLevelBLL();
    restart();
    saves.write("kLevelData.plist", "second");
    LevelBLL::sharedLevelBLL();
    EXPECT_EQ(saves.read("kLevelData.plist.corrupt"), "first");
    EXPECT_EQ(saves.read("kLevelData.plist.corrupt.2"), "second");
}

TEST_F(LevelProgress, AFailedWriteIsLoggedAndTheProgressStaysInMemory) {
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    // Taken before the path is redirected, to show later that the failed write left the earlier
    // file whole.
    std::string firstRun = saves.read("kLevelData.plist");
    // A writable folder below a plain file can be neither made nor written.
    saves.write("blocker", "");
    platform::FileUtils::shared().setWritablePath(saves.file("blocker") + "/saves/");
    platform::LogCapture capture;
    win(1, 1, 3);
    EXPECT_TRUE(capture.contains("not saved"));
    EXPECT_EQ(levels->currCompleteLevel(), 2);
    EXPECT_EQ(levels->getLevelComplete(1, LevelLvEasy), 3);
    EXPECT_TRUE(state(2)->getIsComplete());
    EXPECT_EQ(saves.read("kLevelData.plist"), firstRun);
    // The file utilities are shared, so the path goes back to the fixture's folder before the test
    // ends.
    platform::FileUtils::shared().setWritablePath(saves.folder());
}

// Folders saved before the progress file held the road mark keep it in the settings alone.
TEST_F(LevelProgress, AnOlderFolderKeepsItsRoadMarkFromTheSettings) {
    saves.write("kLevelData.plist",
                plist("<key>kCompleteLevel</key><string>3</string>"
                      "<key>L-1-1</key><string>3</string><key>L-2-1</key><string>2</string>"));
    // The file above has no KActiveLevel entry, so the 3 read back below can only come from here.
    platform::Settings::shared().setIntegerForKey("KActiveLevel", 3);
    platform::Settings::shared().flush();
    restart();
    LevelBLL* levels = LevelBLL::sharedLevelBLL();
    EXPECT_EQ(levels->readPathAnimate(), 3);
    EXPECT_TRUE(state(3)->getIsShowPathAnimate());
    EXPECT_EQ(state(2)->getStarNum(), 2);

    // The map clears the mark: both places forget it, and it stays forgotten after a restart.
    levels->setPathAnimate(0);
    // Had only one place been cleared, the other would bring the 3 back at this point.
    restart();
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->readPathAnimate(), 0);
    EXPECT_EQ(activeLevel(), 0);
}
