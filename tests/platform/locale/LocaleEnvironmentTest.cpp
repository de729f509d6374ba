/*
 * Checks how the preferred message languages are derived from the locale variables. A callback
 * serves each case from a map in place of the real environment, so the outcome does not depend on
 * the machine running the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/locale/LocaleEnvironment.h"

namespace {

struct Case {
    std::map<std::string, std::string> variables;
    std::vector<std::string> languages;
};

TEST(LocaleEnvironmentTest, FollowsTheVariablesAsDesktopProgramsDo) {
    using V = std::vector<std::string>;
    // With LANGUAGE "fr::en_GB@euro" and LANG "de_DE", the empty entry is skipped, country and
    // modifier are cut off and the locale's own language comes last: fr, en, de. Inside LANGUAGE a
    // C is an ordinary entry and becomes "c".
    const std::vector<Case> cases = {
        {{}, {}},
        {{{"LANG", "zh_CN.UTF-8"}}, {"zh"}},
        {{{"LANG", "zh_TW"}}, {"zh"}},
        {{{"LANG", "en_US.UTF-8"}}, {"en"}},
        {{{"LANG", "de_DE"}}, {"de"}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANG", ""}}, {}},
        // LC_ALL over LC_MESSAGES over LANG.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "zh_CN"}, {"LANG", "en_US"}}, {"de"}},
        {{{"LC_MESSAGES", "zh_CN"}, {"LANG", "en_US"}}, {"zh"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_GB"}}, {"en"}},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, {}},
        // LANGUAGE leads a real locale, and is ignored under the C locale or none.
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "de_DE"}}, V{"zh", "en", "de"}},
        {{{"LANGUAGE", "fr::en_GB@euro"}, {"LANG", "de_DE"}}, V{"fr", "en", "de"}},
        {{{"LANGUAGE", "en"}, {"LANG", "C"}}, {}},
        {{{"LANGUAGE", "en"}}, {}},
        {{{"LANGUAGE", "C"}, {"LANG", "en_US"}}, V{"c", "en"}},
    };
    for (const Case& c : cases) {
        // Answers null for an unset variable, as getenv does, which keeps unset apart from empty.
        // The pointer refers into the case's map and stays valid during the call.
        auto lookup = [&](const char* name) -> const char* {
            auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.variables) {
            shown += name + "=" + value + " ";
        }
        EXPECT_EQ(platform::messageLanguages(lookup), c.languages) << shown;
    }
}

} // namespace
