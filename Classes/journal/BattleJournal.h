#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/journal/JournalFile.h"
#include "Classes/replay/RecordingSink.h"

// The battle journal: the battle under way, kept in the save folder in the replay format
// (docs/replay-format.md) while it runs, so that a game killed or closed mid-battle can carry
// it on at its next start. Every line goes to the system as it happens (every touch and key at
// once, the states once per second of game time, each digests line naming the running wave),
// and what the system holds a kill of the game cannot undo. The game waits for the disk itself
// only where the player sees no frame stall: at the menu key (the shell sends it when the game
// loses focus or is minimised), when sync() is asked for (the game going to the background)
// and when the game ends. Waiting for the disk at every touch stalled frames by up to 80 ms on
// a busy disk (bench/journal.cpp). A win, a loss, leaving the battle or beginning another (a
// restart) removes the journal; a game that ends mid-battle keeps it.
//
// In a browser page the save folder is in memory until the page copies it into the browser's
// storage (platform::storeSaveFolder): the journal asks for that copy wherever it waits for the
// disk, every few seconds of game time (a phone drops a page without warning) and when it is
// removed, so that a reload never offers a battle that has ended.
//
// A file that cannot be written (a full disk, a folder that cannot be written) stops the
// journal for the rest of the run with one log line; what it had written is removed, so that
// no later start offers a battle that cannot be carried on. The battle plays on.
class BattleJournal final : public RecordingSink {
public:
    // "battle-journal.jsonl" in the save folder.
    static std::string pathInSaveFolder();

    explicit BattleJournal(std::string path);

    void begin(const ReplayHeader& header) override;
    void input(const ReplayInput& input) override;
    void frame(std::uint32_t digest, int wave) override;
    void end(const ReplayEnd& end) override;
    // Writes the record's lines anew (dropping whatever was torn or damaged after them) and
    // goes on appending to them.
    void carryOn(const ReplayRecord& record) override;
    bool alive() const override { return !failed_; }

    // What was written is made durable now, with the frames not yet on a line.
    void sync();
    bool hasFailed() const { return failed_; }
    const std::string& path() const { return path_; }

private:
    void writeDigests();
    void append(const std::string& line);
    void makeDurable();
    // Asks the page to copy the save folder into the browser's storage (nothing natively).
    void store();
    void fail(const std::string& error);

    std::string path_;
    JournalFile file_;
    bool failed_ = false;
    bool keeping_ = false; // a battle is being kept
    std::uint64_t frames_ = 0;
    std::uint64_t framesUnstored_ = 0; // since the page last copied the journal
    int wave_ = 0;
    std::vector<std::uint32_t> digests_; // not yet written
};
