#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/replay/RecordingSink.h"
#include "Classes/replay/ReplayWriter.h"

// The file `--record FILE` names (docs/replay-format.md): it holds the last battle begun in the
// run, digests one line per second of frames, and an end line. The file is made at once, so
// that one that cannot be written is told before any battle: once, on the error stream; the
// game then plays on and nothing more is written to it. A battle carried on from a journal is
// not recorded: it did not begin in this file.
class RecordingFile final : public RecordingSink {
public:
    explicit RecordingFile(std::string path);

    void begin(const ReplayHeader& header) override;
    void input(const ReplayInput& input) override;
    void frame(std::uint32_t digest, int wave) override;
    void end(const ReplayEnd& end) override;

    bool alive() const override { return !failed_; }
    bool hasFailed() const { return failed_; }

private:
    void write(const std::string& line);
    void flushDigests();
    void reportFailure(const std::string& error);

    std::string path_;
    ReplayWriter writer_;
    bool failed_ = false;
    bool recording_ = false;
    std::uint64_t frames_ = 0;
    std::vector<std::uint32_t> digests_; // not yet written
};
