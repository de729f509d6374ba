/*
 * Derives an ordered language list from environment variables. The first non-empty locale variable
 * decides whether there is a list at all, and only then is the colon-separated one split, each
 * piece being reduced to its language code.
 */
#include "platform/locale/LocaleEnvironment.h"

namespace platform {

namespace {

std::string variable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value ? std::string(value) : std::string();
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return text;
}

} // namespace

std::string localeLanguage(const std::string& locale) {
    // With no separator the search gives npos and the whole name is kept.
    std::string language = lowerCase(locale.substr(0, locale.find_first_of("_.@")));
    return language == "posix" ? "c" : language;
}

std::vector<std::string> messageLanguages(const EnvironmentLookup& environment) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(environment, name);
        if (!locale.empty()) {
            break;
        }
    }
    std::string own = localeLanguage(locale);
    if (own.empty() || own == "c") {
        return {};
    }
    std::vector<std::string> languages;
    std::string list = variable(environment, "LANGUAGE");
    // An empty list runs once and adds nothing. With LANG "de_AT.UTF-8" and LANGUAGE "de_AT::en"
    // the result is de, en, de: empty pieces are skipped, duplicates stay.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string language = localeLanguage(list.substr(start, end - start));
        if (!language.empty()) {
            languages.push_back(language);
        }
        start = end + 1;
    }
    languages.push_back(own);
    return languages;
}

} // namespace platform
