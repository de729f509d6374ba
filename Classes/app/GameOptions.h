#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/lang/Language.h"
#include "Classes/sim/SimulationRequest.h"
#include "platform/app/ShellOptions.h"

// The game's own command-line options, added to the shell's.
class GameOptions {
public:
    using QuickBattle = ::QuickBattle;

    // One entry per option: name, argument, help line and what it sets.
    static std::vector<platform::ShellOption> shellOptions();
    // "--battle LEVEL[:DIFFICULTY]": start straight in a battle, skipping the menus.
    static const std::optional<QuickBattle>& quickBattle() { return quickBattle_; }
    // "--check-content": check the content pack, print its faults and quit (status 1 on any).
    static bool checkContent() { return checkContent_; }
    // "--simulate" with "--player", "--speed" and "--format".
    static const std::optional<SimulationRequest>& simulation() { return simulation_; }
    // "--record FILE", "--replay FILE".
    static const std::optional<std::string>& recordPath() { return recordPath_; }
    static const std::optional<std::string>& replayPath() { return replayPath_; }
    // "--resume": carry on the battle the save folder's journal holds, without asking.
    static bool resume() { return resume_; }
    // "--lang zh|en": the language for this run, over the player's choice and the locale.
    static const std::optional<Language>& language() { return language_; }
    // Options given together that do not go together; empty when all is well.
    static std::string conflicts();
    static void clear();

private:
    static SimulationRequest& simulationSettings();

    static inline std::optional<QuickBattle> quickBattle_;
    static inline bool checkContent_ = false;
    static inline std::optional<SimulationRequest> simulation_;
    // --player, --speed and --format read before (or without) --simulate.
    static inline std::optional<SimulationRequest> simulationCompanions_;
    static inline std::optional<std::string> recordPath_;
    static inline std::optional<std::string> replayPath_;
    static inline std::optional<Language> language_;
    static inline bool resume_ = false;
};
