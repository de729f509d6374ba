#pragma once

class MainMenuScene;

// The battle a journal holds when the game starts (Classes/journal/): looked at once, before
// the first screen. The main menu then offers it (continue or discard) or says why it cannot
// be carried on; `--resume` carries it on without asking.
class ContinueAtStart {
public:
    // Reads the save folder's journal; a bad one is set aside (JournalCheck).
    static void look();
    // The main menu's offer, once: nothing when there is none or it was shown already.
    static void offerOn(MainMenuScene& menu);
    // `--resume`: carries the battle on, paused; when there is none to carry on, says why on
    // the error stream and starts the menus, as a start without it does.
    static void resume();
};
