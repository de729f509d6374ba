#include "Classes/journal/BattleJournal.h"

#include <cstdio>

#include "Classes/journal/JournalLines.h"
#include "Classes/replay/ReplayLines.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PageStorage.h"

namespace {

constexpr const char* kFileName = "battle-journal.jsonl";
// In a page, how many seconds of game time (digests lines) the journal goes without being
// copied into the browser's storage: a phone may drop the page without a word, and a copy of a
// long journal holds the page a few milliseconds (web/README.md).
constexpr std::uint64_t kStoreEverySeconds = 5;

} // namespace

std::string BattleJournal::pathInSaveFolder() {
    return platform::FileUtils::shared().getWritablePath() + kFileName;
}

BattleJournal::BattleJournal(std::string path) : path_(std::move(path)) {}

void BattleJournal::begin(const ReplayHeader& header) {
    if (failed_) {
        return;
    }
    frames_ = 0;
    framesUnstored_ = 0;
    wave_ = 0;
    digests_.clear();
    std::string error;
    if (!file_.open(path_, true, error)) {
        fail(error);
        return;
    }
    keeping_ = true;
    append(ReplayLines::header(header));
}

void BattleJournal::input(const ReplayInput& input) {
    if (!keeping_) {
        return;
    }
    // The states before it first: the battle carries on from the input, not from before it.
    writeDigests();
    append(ReplayLines::input(input));
    // The shell sends the menu key when the game loses focus or is minimised: the player is
    // looking elsewhere, and waiting for the disk costs nothing they see.
    if (input.kind == ReplayInput::Kind::Key &&
        input.key == platform::KeypadDispatcher::Key::Menu) {
        makeDurable();
    }
}

void BattleJournal::frame(std::uint32_t digest, int wave) {
    if (!keeping_) {
        return;
    }
    digests_.push_back(digest);
    wave_ = wave;
    ++frames_;
    ++framesUnstored_;
    if (digests_.size() == ReplayLines::kDigestsPerLine) {
        writeDigests();
        if (framesUnstored_ >= kStoreEverySeconds * ReplayLines::kDigestsPerLine) {
            store();
        }
    }
}

void BattleJournal::end(const ReplayEnd& end) {
    if (!keeping_) {
        return;
    }
    if (end.result == "quit") {
        sync();
        file_.close();
        keeping_ = false;
        return;
    }
    keeping_ = false;
    file_.close();
    std::remove(path_.c_str());
    // A page reloaded later must not find the finished battle in its storage.
    platform::storeSaveFolder();
}

void BattleJournal::carryOn(const ReplayRecord& record) {
    if (failed_) {
        return;
    }
    file_.close();
    if (!platform::FileUtils::writeFileAtomically(path_, JournalLines::of(record))) {
        fail("cannot write it anew");
        return;
    }
    std::string error;
    if (!file_.open(path_, false, error)) {
        fail(error);
        return;
    }
    keeping_ = true;
    frames_ = record.digests.size();
    framesUnstored_ = 0; // written anew, and so stored in a page
    wave_ = record.wave;
    digests_.clear();
}

void BattleJournal::sync() {
    if (!keeping_) {
        return;
    }
    writeDigests();
    makeDurable();
}

void BattleJournal::writeDigests() {
    if (!digests_.empty()) {
        append(ReplayLines::digests(frames_ - digests_.size(), digests_, wave_));
    }
    digests_.clear();
}

void BattleJournal::append(const std::string& line) {
    std::string error;
    if (keeping_ && !file_.append(line, error)) {
        fail(error);
    }
}

void BattleJournal::makeDurable() {
    std::string error;
    if (keeping_ && !file_.sync(error)) {
        fail(error);
        return;
    }
    if (keeping_) {
        store();
    }
}

void BattleJournal::store() {
    framesUnstored_ = 0;
    platform::storeSaveFolder();
}

void BattleJournal::fail(const std::string& error) {
    failed_ = true;
    keeping_ = false;
    file_.close();
    digests_.clear();
    // Half a journal would be offered as a battle to carry on; none is.
    std::remove(path_.c_str());
    platform::storeSaveFolder();
    platform::log("the battle journal %s cannot be written (%s); the battle goes on without it",
                  path_.c_str(), error.c_str());
}
