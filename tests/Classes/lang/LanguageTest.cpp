/*
 * Pins down how a system locale becomes one of the game's two languages, and which codes name
 * them. The locale cases run the whole chain: a map stands in for the environment,
 * messageLanguages turns it into a list of languages, and languageForLocale picks from that list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/lang/Language.h"
#include "platform/locale/LocaleEnvironment.h"

namespace {

// The language the game picks from a whole environment.
Language languageOf(const std::map<std::string, std::string>& variables) {
    // An absent variable gives null, not an empty text. The pointers lead into the caller's map,
    // which outlives the call.
    return languageForLocale(platform::messageLanguages([&](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    }));
}

TEST(LanguageTest, TheSystemLocalePicksChineseOrEnglish) {
    struct Case {
        std::map<std::string, std::string> variables;
        Language language;
    };
    // LC_ALL and LC_MESSAGES each outrank LANG. A locale naming a language the game lacks gives
    // English, while C, POSIX or no locale gives Chinese, even when LANGUAGE asks for English. In
    // "fr:zh_CN:en", fr is passed over and zh_CN wins because it stands before en.
    const Case cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "zh_TW"}}, Language::Chinese},
        {{{"LANG", "en_US"}}, Language::English},
        {{{"LANG", "de_DE"}}, Language::English},
        {{{"LANG", "C"}}, Language::Chinese},
        {{{"LANG", "POSIX"}}, Language::Chinese},
        {{{"LANG", "C.UTF-8"}}, Language::Chinese},
        {{}, Language::Chinese},
        {{{"LC_ALL", "zh_HK.UTF-8"}, {"LANG", "en_US"}}, Language::Chinese},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "zh_CN"}}, Language::English},
        // The first language of LANGUAGE that the game speaks wins; others are passed over.
        {{{"LANGUAGE", "fr:zh_CN:en"}, {"LANG", "de_DE"}}, Language::Chinese},
        {{{"LANGUAGE", "en_GB:zh"}, {"LANG", "zh_CN"}}, Language::English},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "it_IT"}}, Language::English},
        {{{"LANGUAGE", "en"}, {"LANG", "C"}}, Language::Chinese},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) {
            shown += name + "=" + value + " ";
        }
        EXPECT_EQ(languageOf(c.variables), c.language) << shown;
    }
}

TEST(LanguageTest, CodesAreThoseOfTheCommandLine) {
    EXPECT_EQ(languageFromCode("zh"), Language::Chinese);
    EXPECT_EQ(languageFromCode("en"), Language::English);
    // Codes match exactly: neither capitals, a region nor a full name is accepted.
    for (const char* code : {"", "xx", "EN", "zh_CN", "english"}) {
        EXPECT_EQ(languageFromCode(code), std::nullopt) << code;
    }
    for (Language language : {Language::Chinese, Language::English}) {
        EXPECT_EQ(languageFromCode(languageCode(language)), language);
    }
}

} // namespace
