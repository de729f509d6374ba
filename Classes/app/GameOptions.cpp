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
        {"--check-content", "",
         "check that every file the game needs is in the content pack and loads; print what is "
         "missing or broken, one line each, and quit with status 1 if anything is",
         [](const std::string&, std::string&) {
             checkContent_ = true;
             return true;
         }},
    };
}
