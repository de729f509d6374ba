/*
 * Converts between languages, their codes and a locale's wish list; codes must match exactly, so
 * "EN" is not recognised.
 */
#include "Classes/lang/Language.h"

const char* languageCode(Language language) {
    return language == Language::English ? "en" : "zh";
}

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "zh") {
        return Language::Chinese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Language languageForLocale(const std::vector<std::string>& wanted) {
    // The first match wins: {"fr", "zh"} gives Chinese, while {"fr"} alone falls through to
    // English.
    for (const std::string& language : wanted) {
        if (language == "c") {
            return Language::Chinese;
        }
        if (std::optional<Language> spoken = languageFromCode(language)) {
            return *spoken;
        }
    }
    return wanted.empty() ? Language::Chinese : Language::English;
}
