#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Classes/lang/Language.h"
#include "Classes/lang/UiText.h"
#include "platform/core/Ref.h"
#include "platform/locale/LocaleEnvironment.h"
#include "platform/locale/MessageCatalog.h"

namespace platform {
class String;
}

// The language the game speaks and the texts it shows in it. Each language has a gettext
// catalogue, "data/locale/<code>/LC_MESSAGES/ramparts.mo", keyed by the texts' stable ids, and
// may have its own copies of pictures with words under "data/locale/<code>/", found in place
// of the pictures of the same names. A text the catalogue lacks (or a catalogue that is missing
// or refused as corrupt) shows in Chinese, said once in the log; never an id or nothing.
//
// Until `start` or `setLanguage` runs, the game speaks Chinese from its sources without any
// catalogue. The player's choice is kept in the settings store under "language" (1 Chinese,
// 2 English; 0 or absent: follow the system).
class LanguageBLL : public platform::Ref {
public:
    static constexpr const char* kLanguageKey = "language";

    static LanguageBLL* sharedLanguageBLL();
    // For tests: forget the singleton, as a restart of the game would.
    static void purgeSharedLanguage();

    // At start-up: the language of --lang when given, else the one the player chose in the
    // game, else the one the environment's locale asks for.
    void start(std::optional<Language> commandLine, const platform::EnvironmentLookup& environment);
    Language getLanguage() const { return language_; }
    // Speaks `language` from now on: reads its catalogue and points resource lookups at its
    // folder. Labels already made keep their text; screens make theirs again.
    void setLanguage(Language language);
    // The player's choice on the main menu: speak it, and remember it across restarts.
    void chooseLanguage(Language language);
    // Back to the state before start: Chinese from the sources, no catalogue.
    void speakFromSources();
    bool speaksFromSources() const { return fromSources_; }
    // What the settings store remembers; nothing when the player never chose.
    std::optional<Language> storedLanguage() const;

    // A text of the code in the current language.
    std::string text(const UiText& text);
    // A field of a definition file ("LevelData3", "LevelName") in the current language; its
    // Chinese is the file's own value (empty when the record has none).
    std::string contentText(std::string_view definition, std::string_view key,
                            const platform::String* chinese);
    // The text of `id` in the current language, `chinese` when the catalogue has none.
    std::string lookup(std::string_view id, std::string_view chinese);

    static std::string catalogPath(Language language);
    // Where a language's own pictures stand; empty for Chinese, whose pictures are the pack's.
    static std::string localizedFolder(Language language);
    // Reads a language's catalogue; nothing, with the reason in `error`, when it is missing or
    // corrupt.
    static std::optional<platform::MessageCatalog> readCatalog(Language language,
                                                               std::string& error);

private:
    LanguageBLL() = default;

    Language language_ = Language::Chinese;
    std::optional<platform::MessageCatalog> catalog_;
    bool fromSources_ = true; // no catalogue asked for yet
    std::set<std::string> reportedMissing_;
};
