/*
 * Resolves texts through one current catalogue and falls back to the Chinese that the caller
 * supplies. Switching to a language goes through setLanguage, which replaces the catalogue, the
 * record of reported ids and the picture folder in FileUtils together. text and contentText both
 * end in lookup, which reads that state. The singleton is made on first use and speaks from the
 * sources, so lookups before start need no files.
 */
#include "Classes/lang/LanguageBLL.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"

namespace {

LanguageBLL* sharedInstance = nullptr;

} // namespace

LanguageBLL* LanguageBLL::sharedLanguageBLL() {
    if (!sharedInstance) {
        sharedInstance = new LanguageBLL();
    }
    return sharedInstance;
}

// FileUtils is shared separately and outlives the singleton, so its folder has to be reset here as
// well.
void LanguageBLL::purgeSharedLanguage() {
    if (sharedInstance) {
        sharedInstance->release();
        sharedInstance = nullptr;
    }
    platform::FileUtils::shared().setLocalizedFolder("");
}

// A --lang value goes through setLanguage, not chooseLanguage, so it overrides the stored choice
// for this run without replacing it.
void LanguageBLL::start(std::optional<Language> commandLine,
                        const platform::EnvironmentLookup& environment) {
    if (!commandLine) {
        commandLine = storedLanguage();
    }
    setLanguage(commandLine ? *commandLine
                            : languageForLocale(platform::messageLanguages(environment)));
}

void LanguageBLL::setLanguage(Language language) {
    language_ = language;
    fromSources_ = false;
    // The ids already reported belong to the previous catalogue; clearing them gives the new one
    // its own log lines.
    reportedMissing_.clear();
    std::string error;
    catalog_ = readCatalog(language, error);
    if (!catalog_) {
        platform::log("language: %s; texts show in Chinese", error.c_str());
    }
    platform::FileUtils::shared().setLocalizedFolder(localizedFolder(language));
}

void LanguageBLL::speakFromSources() {
    language_ = Language::Chinese;
    fromSources_ = true;
    catalog_.reset();
    reportedMissing_.clear();
    platform::FileUtils::shared().setLocalizedFolder("");
}

void LanguageBLL::chooseLanguage(Language language) {
    setLanguage(language);
    platform::Settings& settings = platform::Settings::shared();
    settings.setIntegerForKey(kLanguageKey, static_cast<int>(language));
    settings.flush();
}

// A number other than 1 or 2, say 0 or 7, counts as no choice, so start goes on to the locale.
std::optional<Language> LanguageBLL::storedLanguage() const {
    int stored = platform::Settings::shared().getIntegerForKey(kLanguageKey);
    for (Language language : {Language::Chinese, Language::English}) {
        if (stored == static_cast<int>(language)) {
            return language;
        }
    }
    return std::nullopt;
}

std::string LanguageBLL::text(const UiText& text) {
    return lookup(text.id, text.chinese);
}

// The id must have the same shape as the one ContentText::idOf builds, or the lookup misses the
// catalogue entry.
std::string LanguageBLL::contentText(std::string_view definition, std::string_view key,
                                     const platform::String* chinese) {
    std::string id = std::string(definition) + "." + std::string(key);
    return lookup(id, chinese ? chinese->getString() : std::string());
}

std::string LanguageBLL::lookup(std::string_view id, std::string_view chinese) {
    if (fromSources_) {
        return std::string(chinese);
    }
    if (!catalog_) {
        return std::string(chinese); // said once, when the catalogue was refused
    }
    // An entry with an empty translation is treated like an absent one, so the player does not get
    // a blank text.
    const std::string* found = catalog_->find(id);
    if (found && !found->empty()) {
        return *found;
    }
    // insert reports true the first time an id is added, which limits the log to one line per id
    // until the language changes. The id is a view that may lack a terminator, hence the explicit
    // length.
    if (reportedMissing_.insert(std::string(id)).second) {
        platform::log("language: %s has no text for \"%.*s\"; it shows in Chinese",
                      catalogPath(language_).c_str(), int(id.size()), id.data());
    }
    return std::string(chinese);
}

std::string LanguageBLL::catalogPath(Language language) {
    return std::string("data/locale/") + languageCode(language) + "/LC_MESSAGES/ramparts.mo";
}

std::string LanguageBLL::localizedFolder(Language language) {
    return language == Language::Chinese ? std::string()
                                         : std::string("data/locale/") + languageCode(language);
}

// error is written on failure and left alone on success.
std::optional<platform::MessageCatalog> LanguageBLL::readCatalog(Language language,
                                                                 std::string& error) {
    std::string path = catalogPath(language);
    std::optional<std::string> bytes = platform::FileUtils::shared().readFile(path);
    if (!bytes) {
        error = "no catalogue " + path;
        return std::nullopt;
    }
    std::string reason;
    std::optional<platform::MessageCatalog> catalog =
        platform::MessageCatalog::parse(*bytes, reason);
    if (!catalog) {
        error = "catalogue " + path + " refused: " + reason;
    }
    return catalog;
}
