/*
 * Gives the run's recorder a single battle journal and keeps a plain pointer to it, null until
 * keep() is called, so that sync() can reach it.
 */
#include "Classes/journal/JournalRun.h"

#include <memory>

#include "Classes/journal/BattleJournal.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ReplayRun.h"

namespace {

BattleJournal*& kept() {
    static BattleJournal* journal = nullptr; // owned by the recorder, which lives to the end
    return journal;
}

} // namespace

void JournalRun::keep() {
    if (kept()) {
        return;
    }
    auto journal = std::make_unique<BattleJournal>(BattleJournal::pathInSaveFolder());
    // Taken before the move below, which leaves `journal` null.
    kept() = journal.get();
    ReplayRun::recorder().addSink(std::move(journal));
}

void JournalRun::sync() {
    if (kept()) {
        kept()->sync();
    }
}

BattleJournal* JournalRun::journal() {
    return kept();
}
