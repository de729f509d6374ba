#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Reads the environment variables by name; a null answer is an unset variable.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The languages a desktop program's messages should be in, most wanted first, as lower-case
// codes ("zh", "en", "de"): the locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG.
// When it is the C or POSIX locale (C.UTF-8 included) or nothing is set, the answer is empty:
// such a program speaks its source language, and LANGUAGE is ignored as gettext ignores it.
// Otherwise LANGUAGE, a colon-separated list ("de_AT:de:en"), comes first when set, then the
// locale's own language. An entry naming the C locale stands for the source language: "c".
std::vector<std::string> messageLanguages(const EnvironmentLookup& environment);

// The language code of a locale name: "zh_CN.UTF-8" gives "zh", "en@quot" gives "en", "C" and
// "POSIX" (with any codeset) give "c"; empty for an empty name.
std::string localeLanguage(const std::string& locale);

} // namespace platform
