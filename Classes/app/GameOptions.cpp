#include "Classes/app/GameOptions.h"

#include "Classes/app/BattleQuickStart.h"

std::vector<platform::ShellOption> GameOptions::shellOptions() {
    return {
        {"--battle", "LEVEL[:DIFFICULTY]",
         "start a battle on level 1-12 at difficulty 1 (easy) to 3 (hard), skipping the menus",
         [](const std::string& value, std::string& error) {
             std::optional<QuickBattle> parsed = parseBattleOption(value, error);
             if (!parsed) {
                 return false;
             }
             quickBattle_ = parsed;
             return true;
         }},
        {"--lang", "zh|en",
         "speak Chinese (zh) or English (en) in this run, whatever the system's locale or the "
         "language chosen in the game",
         [](const std::string& value, std::string& error) {
             language_ = languageFromCode(value);
             if (!language_) {
                 error = "--lang takes zh or en, not '" + value + "'";
                 return false;
             }
             return true;
         }},
        {"--check-content", "",
         "check that every file the game needs is in the content pack and loads; print what is "
         "missing or broken, one line each, and quit with status 1 if anything is",
         [](const std::string&, std::string&) {
             checkContent_ = true;
             return true;
         }},
    };
}
