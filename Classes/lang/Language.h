#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The languages the game speaks. Chinese is its source language: the texts of the code and of
// the definition files are Chinese, and every other language falls back to them. The numbers
// are what the settings store keeps.
enum class Language { Chinese = 1, English = 2 };

// "zh" or "en": the language's folder under data/locale/ and the value of --lang.
const char* languageCode(Language language);
// The language of a code as --lang takes it ("zh", "en"); nothing for any other.
std::optional<Language> languageFromCode(std::string_view code);
// The game's language for the languages a locale environment asks for, most wanted first
// (platform::messageLanguages): the first that the game speaks; Chinese when the list is
// empty (the C locale, or nothing set) or names the source language ("c") first; English
// when it names only languages the game does not speak.
Language languageForLocale(const std::vector<std::string>& wanted);
