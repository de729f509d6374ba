/*
 * Exercises the shared LanguageBLL against real catalogue files, a real settings store and a faked
 * environment. A test writes catalogues, sets or starts a language, then reads texts and log lines
 * back. Since the language object and the settings are shared by the whole process, the fixture
 * drops them around each test and uses restart to show what survives in the save folder and what
 * lives only in memory.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/lang/LanguageBLL.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"
#include "support/CatalogBytes.h"
#include "support/TempDir.h"

using testing_support::catalogBytes;
using testing_support::kCatalogHeader;

namespace {

const char* kEnglishCatalog = "data/locale/en/LC_MESSAGES/ramparts.mo";
const char* kChineseCatalog = "data/locale/zh/LC_MESSAGES/ramparts.mo";

// A content folder of its own and a save folder; `restart` forgets the language and the
// settings held in memory, as a new launch of the game would.
class LanguageBLLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are set before restart, so that the settings it reloads belong to this test.
        platform::FileUtils::shared().setResourceRoot(data_.folder());
        platform::FileUtils::shared().setWritablePath(saves_.folder());
        restart();
    }
    void TearDown() override {
        // The shared language would otherwise carry its catalogue and choice into the next test.
        LanguageBLL::purgeSharedLanguage();
        platform::Settings::shared().reload();
        platform::FileUtils::shared().setWritablePath("");
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
    }
    void restart() {
        LanguageBLL::purgeSharedLanguage();
        platform::Settings::shared().reload();
    }
    // The gaps are deliberate: neither catalogue holds kExitQuestion, and the English one has an
    // empty text for kCancel. The missing-text test depends on both.
    void writeCatalogs() {
        data_.write(kEnglishCatalog, catalogBytes({{"", kCatalogHeader},
                                                   {ui_text::kExitTitle.id, "Notice"},
                                                   {"LevelData1.LevelName", "Green Valley"},
                                                   {ui_text::kCancel.id, ""}}));
        data_.write(kChineseCatalog, catalogBytes({{"", kCatalogHeader},
                                                   {ui_text::kExitTitle.id, "提示"},
                                                   {"LevelData1.LevelName", "翠谷前哨"}}));
    }
    LanguageBLL* language() { return LanguageBLL::sharedLanguageBLL(); }
    // Answers for LANG alone; other names get null, as if unset. The lambda keeps the pointer and
    // not a copy, so the text must outlive the lookup, which string literals do.
    static platform::EnvironmentLookup environment(const char* lang) {
        return [lang](const char* name) { return std::string(name) == "LANG" ? lang : nullptr; };
    }

    testing_support::TempDir data_;
    testing_support::TempDir saves_;
};

// With neither start nor setLanguage called, texts come from the Chinese built into the code, and
// contentText returns the fallback it was given. An unused catalogue is not a missing one, hence
// the empty log.
TEST_F(LanguageBLLTest, BeforeStartTheSourcesSpeakWithoutACatalogue) {
    platform::LogCapture capture;
    EXPECT_EQ(language()->getLanguage(), Language::Chinese);
    EXPECT_EQ(language()->text(ui_text::kExitQuestion), "是否确定退出游戏?");
    EXPECT_EQ(
        language()->contentText("LevelData1", "LevelName", platform::String::create("翠谷前哨")),
        "翠谷前哨");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LanguageBLLTest, EnglishComesFromItsCatalogueAndItsFolder) {
    writeCatalogs();
    language()->setLanguage(Language::English);
    EXPECT_EQ(language()->text(ui_text::kExitTitle), "Notice");
    EXPECT_EQ(
        language()->contentText("LevelData1", "LevelName", platform::String::create("翠谷前哨")),
        "Green Valley");
    EXPECT_EQ(platform::FileUtils::shared().getLocalizedFolder(), "data/locale/en/");

    language()->setLanguage(Language::Chinese);
    EXPECT_EQ(language()->text(ui_text::kExitTitle), "提示");
    // Chinese has no folder of its own: switching back must clear the English one, or localized
    // files would still be looked up there.
    EXPECT_EQ(platform::FileUtils::shared().getLocalizedFolder(), "");
}

// Never an id or an empty label: what the catalogue lacks shows in Chinese, said once per text.
TEST_F(LanguageBLLTest, AMissingTextShowsInChineseWithOneLogLine) {
    writeCatalogs();
    language()->setLanguage(Language::English);
    platform::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(language()->text(ui_text::kExitQuestion), "是否确定退出游戏?");
        EXPECT_EQ(language()->text(ui_text::kCancel), "取消"); // an empty translation
        // A null fallback gives an empty string, yet the lookup still counts as a missing text and
        // is logged.
        EXPECT_EQ(language()->contentText("Skill3", "Name", nullptr), "");
    }
    // Nine lookups over three rounds leave three lines, one for each text, in the order the texts
    // were first asked for.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_NE(capture.lines()[0].find(kEnglishCatalog), std::string::npos);
    EXPECT_NE(capture.lines()[0].find("\"prompt.exit.question\""), std::string::npos);
    EXPECT_NE(capture.lines()[2].find("\"Skill3.Name\""), std::string::npos);
}

TEST_F(LanguageBLLTest, AMissingOrCorruptCatalogueShowsChineseWithOneLogLine) {
    // Entries count from 0 with the header first, so the damaged text "b" belongs to entry 1, the
    // number the log line must name.
    std::string unterminated = catalogBytes({{"", kCatalogHeader}, {"a", "b"}});
    unterminated.back() = 'x'; // no NUL ends the last text
    // The map sorts by its keys, so the empty one runs first, while no catalogue has been written
    // yet. Files stay in the folder between cases; in another order the "no catalogue" case would
    // find one.
    const std::map<std::string, const char*> cases = {
        {"", "no catalogue data/locale/en/LC_MESSAGES/ramparts.mo"},
        {"not a catalogue at all, but long enough", "refused: not a message catalogue"},
        {unterminated, "refused: entry 1 lies outside the file"},
    };
    for (const auto& [bytes, reason] : cases) {
        restart();
        if (!bytes.empty()) {
            data_.write(kEnglishCatalog, bytes);
        }
        // Capturing starts before setLanguage so that the loading failure is counted. The single
        // line also shows that the two lookups after it add no complaint of their own.
        platform::LogCapture capture;
        language()->setLanguage(Language::English);
        EXPECT_EQ(language()->text(ui_text::kExitTitle), "提示");
        EXPECT_EQ(language()->text(ui_text::kOk), "确定");
        ASSERT_EQ(capture.lines().size(), 1u) << reason;
        EXPECT_NE(capture.lines()[0].find(reason), std::string::npos) << capture.lines()[0];
        EXPECT_EQ(language()->getLanguage(), Language::English); // its pictures still count
    }
}

TEST_F(LanguageBLLTest, StartFollowsTheCommandLineThenTheChoiceThenTheLocale) {
    writeCatalogs();
    // Nothing is stored in this test, so without a command line language the locale decides. "C"
    // names no language and leaves Chinese.
    language()->start(std::nullopt, environment("en_US.UTF-8"));
    EXPECT_EQ(language()->getLanguage(), Language::English);
    restart();
    language()->start(std::nullopt, environment("C"));
    EXPECT_EQ(language()->getLanguage(), Language::Chinese);
    restart();
    language()->start(Language::English, environment("zh_CN.UTF-8"));
    EXPECT_EQ(language()->getLanguage(), Language::English);
    EXPECT_EQ(language()->storedLanguage(), std::nullopt); // --lang is for one run
}

TEST_F(LanguageBLLTest, ThePlayersChoiceSurvivesARestartAndLosesToTheCommandLine) {
    writeCatalogs();
    language()->start(std::nullopt, environment("zh_CN.UTF-8"));
    // Unlike a command line language, this choice is both applied at once and stored, as the
    // restart below shows.
    language()->chooseLanguage(Language::English);
    EXPECT_EQ(language()->text(ui_text::kExitTitle), "Notice");

    restart();
    language()->start(std::nullopt, environment("zh_CN.UTF-8"));
    EXPECT_EQ(language()->getLanguage(), Language::English);
    EXPECT_EQ(language()->text(ui_text::kExitTitle), "Notice");
    // English is stored as 2. Changing that number would make choices already saved unreadable or
    // wrong.
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey(LanguageBLL::kLanguageKey), 2);

    restart();
    // English is still stored and the locale says English too, so Chinese can only come from the
    // command line.
    language()->start(Language::Chinese, environment("en_US"));
    EXPECT_EQ(language()->getLanguage(), Language::Chinese);

    // A value the game never writes is no choice: the locale decides.
    platform::Settings::shared().setIntegerForKey(LanguageBLL::kLanguageKey, 7);
    // The 7 must reach the save folder first, because restart throws away the settings held in
    // memory.
    platform::Settings::shared().flush();
    restart();
    language()->start(std::nullopt, environment("de_DE"));
    EXPECT_EQ(language()->getLanguage(), Language::English);
}

} // namespace
