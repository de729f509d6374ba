#pragma once

class BattleJournal;

// The run's battle journal: kept, once keep() is called, in the save folder as it is then, by
// the run's recorder (ReplayRun::recorder); its battle under way when the process ends is kept
// as it stands.
class JournalRun {
public:
    static void keep();
    // What the journal has written is made durable now (the game loses focus or goes to the
    // background); nothing when no journal is kept.
    static void sync();
    // The journal kept, or null.
    static BattleJournal* journal();
};
