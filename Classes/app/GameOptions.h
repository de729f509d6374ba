#pragma once

#include <optional>
#include <vector>

#include "Classes/lang/Language.h"
#include "platform/app/ShellOptions.h"

// The game's own command-line options, added to the shell's.
class GameOptions {
public:
    struct QuickBattle {
        int level = 1;
        int difficulty = 1;
    };

    // "--battle LEVEL[:DIFFICULTY]": start straight in a battle, skipping the menus.
    static std::vector<platform::ShellOption> shellOptions();
    // What --battle asked for, if it was given.
    static const std::optional<QuickBattle>& quickBattle() { return quickBattle_; }
    // "--check-content": check the content pack, print its faults and quit (status 1 on any).
    static bool checkContent() { return checkContent_; }
    // "--lang zh|en": the language for this run, over the player's choice and the locale.
    static const std::optional<Language>& language() { return language_; }
    static void clear() {
        quickBattle_.reset();
        checkContent_ = false;
        language_.reset();
    }

private:
    static inline std::optional<QuickBattle> quickBattle_;
    static inline bool checkContent_ = false;
    static inline std::optional<Language> language_;
};
