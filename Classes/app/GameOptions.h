#pragma once

#include <optional>
#include <vector>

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
    static void clear() { quickBattle_.reset(); }

private:
    static inline std::optional<QuickBattle> quickBattle_;
};
