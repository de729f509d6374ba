/*
 * Turns the recorder's calls into the lines of one file, each passed through write(), which drops
 * it unless a battle is being recorded. Inputs go out as they come, while frame digests gather in
 * memory until a full line of them or the battle's end. The first battle uses the writer the
 * constructor opened; end() closes it, so a later begin() opens it again.
 */
#include "Classes/replay/RecordingFile.h"

#include <cstdio>

#include "Classes/replay/ReplayLines.h"

RecordingFile::RecordingFile(std::string path) : path_(std::move(path)) {
    std::string error;
    if (!writer_.open(path_, error)) {
        reportFailure(error);
    }
}

void RecordingFile::begin(const ReplayHeader& header) {
    if (failed_) {
        return;
    }
    frames_ = 0;
    digests_.clear();
    std::string error;
    // The file holds one battle: a later battle starts it anew.
    if (!writer_.isOpen() && !writer_.open(path_, error)) {
        reportFailure(error);
        return;
    }
    recording_ = true;
    write(ReplayLines::header(header));
}

void RecordingFile::input(const ReplayInput& input) {
    // Waiting digests are not flushed first, so an input of frame 70 stands ahead of the line with
    // digests 60 to 119; its own frame number places it.
    write(ReplayLines::input(input));
}

void RecordingFile::frame(std::uint32_t digest, int /*wave*/) {
    if (!recording_) {
        return;
    }
    digests_.push_back(digest);
    ++frames_;
    if (digests_.size() == ReplayLines::kDigestsPerLine) {
        flushDigests();
    }
}

void RecordingFile::end(const ReplayEnd& end) {
    if (!recording_) {
        return;
    }
    // A failure here clears recording_, which also drops the end line below.
    flushDigests();
    // A battle that ends before its first frame has nothing to replay; its file has no end
    // and reads as truncated.
    if (end.frames > 0) {
        write(ReplayLines::end(end));
    }
    recording_ = false;
    writer_.close();
}

void RecordingFile::flushDigests() {
    if (!digests_.empty()) {
        // frames_ already counts the waiting digests: at 130 frames with 10 waiting, the line
        // starts at frame 120.
        write(ReplayLines::digests(frames_ - digests_.size(), digests_));
    }
    digests_.clear();
}

void RecordingFile::write(const std::string& line) {
    std::string error;
    if (recording_ && !writer_.write(line, error)) {
        reportFailure(error);
    }
}

void RecordingFile::reportFailure(const std::string& error) {
    failed_ = true;
    recording_ = false;
    writer_.close();
    std::fprintf(stderr,
                 "ramparts: cannot write the recording %s (%s); the game goes on without it\n",
                 path_.c_str(), error.c_str());
}
