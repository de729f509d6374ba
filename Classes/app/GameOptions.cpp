/*
 * Turns the command line into static settings that the launch code reads afterwards. Each option
 * has a handler that stores its value, and some also switch AppOptions such as the fixed step; a
 * handler that returns false rejects the value. Options may come in any order, so handlers do not
 * judge combinations: conflicts does that once all of them are in. clear returns the settings to
 * their starting state for another parse.
 */
#include "Classes/app/GameOptions.h"

#include "Classes/battle/BattleQuickStart.h"
#include "platform/app/AppOptions.h"

// Lets the companion options stand before or after --simulate. In "--speed 2 --simulate 3" the
// speed waits in simulationCompanions_ until --simulate copies it; in "--simulate 3 --speed 2" it
// goes straight into simulation_. The reference is to the member itself, so emplace fills the real
// slot with defaults.
SimulationRequest& GameOptions::simulationSettings() {
    std::optional<SimulationRequest>& target = simulation_ ? simulation_ : simulationCompanions_;
    if (!target) {
        target.emplace();
    }
    return *target;
}

std::vector<platform::ShellOption> GameOptions::shellOptions() {
    return {
        {"--battle", "LEVEL[:DIFFICULTY]",
         "start a battle on level 1-12 at difficulty 1 (easy) to 3 (hard), skipping the menus",
         [](const std::string& value, std::string& error) {
             // Parsed into a local first, so a bad value does not touch quickBattle_.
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
             // A check reads files: it runs on build machines and in packaging, with no display.
             platform::AppOptions::setWindowOnRequest(true);
             return true;
         }},
        {"--simulate", "LEVEL[:DIFFICULTY]|all",
         "play battles with an automatic player, headless, nothing drawn or heard, as fast as "
         "the machine goes, and print how each went (all: the 36 battles)",
         [](const std::string& value, std::string& error) {
             auto battles = SimulationRequest::parseBattles(value, error);
             if (!battles) {
                 return false;
             }
             // Starts from the companions read so far, or from defaults when there were none, and
             // then sets only the battles. Assigning a plain new request here would lose a
             // --player given earlier.
             simulation_ = simulationCompanions_.value_or(SimulationRequest{});
             simulation_->battles = *battles;
             platform::AppOptions::setWindowOnRequest(true);
             return true;
         }},
        {"--player", "NAME",
         "the automatic player of --simulate: idle, novice, greedy (the default) or planner",
         [](const std::string& value, std::string& error) {
             // Asking for the settings creates the slot if need be, and a filled companion slot
             // without a simulation is what conflicts recognises.
             return SimulationRequest::parsePlayer(value, simulationSettings().player, error);
         }},
        {"--speed", "1|2", "the game speed --simulate plays at (default 1)",
         [](const std::string& value, std::string& error) {
             return SimulationRequest::parseSpeed(value, simulationSettings().speed, error);
         }},
        {"--format", "table|json", "how --simulate prints its results (default table)",
         [](const std::string& value, std::string& error) {
             return SimulationRequest::parseFormat(value, simulationSettings().format, error);
         }},
        {"--record", "FILE",
         "record the battle into FILE (JSON lines; the last battle begun) so that --replay "
         "plays it again; frames then step a fixed 1/60 s",
         [](const std::string& value, std::string&) {
             recordPath_ = value;
             // A replay steps the same fixed time, so its frames can be compared with the recorded
             // ones one by one.
             platform::AppOptions::setFixedStep(true);
             return true;
         }},
        {"--resume", "",
         "carry on the battle that was cut short (the save folder's battle journal) without "
         "asking, paused; with --simulate and --save-dir, the automatic player carries it on",
         [](const std::string&, std::string&) {
             // Only a flag: with a simulation the launch code passes it on in the request,
             // otherwise it leads to ContinueAtStart.
             resume_ = true;
             return true;
         }},
        {"--replay", "FILE",
         "play a recorded battle again, headless (in a window, at real speed, with --window); "
         "exit 0 when it ends as recorded, 1 naming the first frame that differs, 2 for a bad "
         "file",
         [](const std::string& value, std::string&) {
             replayPath_ = value;
             platform::AppOptions::setWindowOnRequest(true);
             platform::AppOptions::setFixedStep(true);
             platform::AppOptions::setLogFile(false);
             return true;
         }},
    };
}

// Gives the first clash found, or empty text when the options go together, so a command line with
// several clashes is told about one at a time.
std::string GameOptions::conflicts() {
    // The companion slot stays filled after --simulate has copied it, so both halves of the test
    // are needed.
    if (simulationCompanions_ && !simulation_) {
        return "--player, --speed and --format go with --simulate";
    }
    if (simulation_ && (quickBattle_ || replayPath_ || checkContent_)) {
        return "--simulate plays its own battles: it does not go with --battle, --replay or "
               "--check-content";
    }
    if (resume_ && (quickBattle_ || replayPath_ || checkContent_)) {
        return "--resume carries on the journal's battle: it does not go with --battle, --replay "
               "or --check-content";
    }
    // --simulate and --resume are not listed here because the tests above have already turned them
    // away beside --replay.
    if (replayPath_ && (quickBattle_ || recordPath_ || checkContent_)) {
        return "--replay plays the recorded battle: it does not go with --battle, --record or "
               "--check-content";
    }
    return {};
}

// The settings are static and would carry over into the next parse in the same process. That holds
// for the AppOptions switches the handlers set as well, so an option that gains a new setting
// needs its reset here.
void GameOptions::clear() {
    quickBattle_.reset();
    checkContent_ = false;
    simulation_.reset();
    simulationCompanions_.reset();
    recordPath_.reset();
    replayPath_.reset();
    language_.reset();
    resume_ = false;
    platform::AppOptions::setWindowOnRequest(false);
    platform::AppOptions::setFixedStep(false);
    platform::AppOptions::setLiveInput(true);
    platform::AppOptions::setLogFile(true);
}
