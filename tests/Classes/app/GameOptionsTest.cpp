/*
 * Feeds --lang through the shell's parser and through a whole shell run, using the game's own
 * option table. An accepted value is kept in GameOptions, outside the parse result, so the tests
 * read it there and clear it between runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/GameOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/app/ShellOptions.h"

namespace {

class GameOptionsTest : public ::testing::Test {
protected:
    // The language is static state and would otherwise carry over into the next test.
    void TearDown() override { GameOptions::clear(); }
};

TEST_F(GameOptionsTest, LangNamesTheLanguageOfTheRun) {
    for (const auto& [value, language] :
         {std::pair{"zh", Language::Chinese}, std::pair{"en", Language::English}}) {
        // Without this, the second round could not tell a language it set from one left by the
        // first.
        GameOptions::clear();
        auto parsed = platform::parseShellOptions({"--lang", value}, GameOptions::shellOptions());
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(GameOptions::language(), language);
    }
    // Drops the English left by the loop, so the empty answer comes from the run without --lang.
    GameOptions::clear();
    ASSERT_TRUE(platform::parseShellOptions({"--headless"}, GameOptions::shellOptions()).ok());
    EXPECT_EQ(GameOptions::language(), std::nullopt); // the choice or the locale decides
}

// A language the game does not speak stops the run before anything starts: a message, status 2.
TEST_F(GameOptionsTest, AnUnknownLanguageStopsTheRunWithStatusTwo) {
    // The match is exact: capitals and a region suffix are refused. An empty value gets a
    // different message, that of a missing value.
    const std::pair<const char*, std::string> cases[] = {
        {"xx", "--lang takes zh or en, not 'xx'"},
        {"EN", "--lang takes zh or en, not 'EN'"},
        {"zh_CN", "--lang takes zh or en, not 'zh_CN'"},
        {"", "option '--lang' needs a value (zh|en)"},
    };
    for (const auto& [value, expected] : cases) {
        // The form with an equals sign can carry the empty value inside a single argument.
        std::vector<std::string> arguments = {"ramparts", "--headless",
                                              "--lang=" + std::string(value)};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // These pointers lead into the strings, so the argument list is complete before they
            // are taken and stays unchanged during the run.
            argv.push_back(argument.data());
        }
        // Ends the array as main's argv ends; the count passed below leaves it out.
        argv.push_back(nullptr);
        bool started = false;
        testing::internal::CaptureStderr();
        int status = platform::runDesktopShell(
            int(arguments.size()), argv.data(), [&](int, int) { started = true; },
            GameOptions::shellOptions());
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << value;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        EXPECT_FALSE(started);
    }
}

} // namespace
