// Prints the game's manual page, ramparts(6), from the same options table that --help prints.
// The build runs it to make the installed page.
#include <cstdio>

#include "Classes/app/GameOptions.h"
#include "platform/app/ManualPage.h"

// Fills a ManualText by hand and prints the page built from it and from
// GameOptions::shellOptions(). A new option there needs no edit here, but a changed path, variable
// or exit status does.
int main() {
    platform::ManualText text;
    text.program = "ramparts";
    text.section = "6";
    text.summary = "a tower-defense game";
    // A compile-time macro rather than the clock, so running the same build again prints the same
    // date.
    text.date = RAMPARTS_MANUAL_DATE;
    // The std::string comes first because two string literals cannot be joined with +.
    text.version = std::string("Ramparts ") + RAMPARTS_VERSION;
    // Each comma ends one entry. Adjacent literals join with nothing between them, so every broken
    // line needs its own trailing space.
    text.description = {
        "Ramparts is a single-player tower-defense game for touch screens and the desktop. Pick "
        "a level on the world map and a difficulty, build and upgrade four kinds of towers on "
        "the map's building tiles, and hold back the waves walking the road. Between battles, "
        "spend the gold bars your enemies drop on skills and tools.",
        "A click is a tap and a drag pans the battle map; the mouse wheel, or Ctrl and a drag, "
        "zooms it. Escape is the back key. F11, or Alt and Enter, switches fullscreen on and "
        "off. The main menu's settings screen sets the music and effects volume, fullscreen, "
        "the language and reduced motion.",
        "Checking the content, simulating and replaying need no display.",
    };
    // The $XDG names are printed as they stand, not expanded.
    text.files = {
        {"$XDG_DATA_HOME/ramparts/", "progress (default ~/.local/share/ramparts/)"},
        {"$XDG_CONFIG_HOME/ramparts/settings.plist",
         "settings, the window's size and place among them (default ~/.config/ramparts/)"},
        {"$XDG_STATE_HOME/ramparts/ramparts.log",
         "the engine log of the last run, the one before as ramparts.log.1 (default "
         "~/.local/state/ramparts/)"},
    };
    text.environment = {
        {"RAMPARTS_SAVE_DIR", "one folder for saves, settings and the log, as --save-dir"},
        {"LANG, LC_ALL, LC_MESSAGES",
         "the language when none was chosen: Chinese for zh*, the C locale or none, English "
         "otherwise"},
    };
    // These are the game's exit codes, not this program's.
    text.exitStatus = {
        {"0", "the game ended normally, or a check, simulation or replay found nothing wrong"},
        {"1", "no display for a window, a content fault, or a replay that differs"},
        {"2", "a malformed command line, or a replay file that cannot be read"},
    };
    // The temporary string lives until fputs returns, so its c_str() stays valid.
    std::fputs(
        platform::manualPage(text, platform::optionTable(GameOptions::shellOptions())).c_str(),
        stdout);
    return 0;
}
