#include "Classes/replay/ReplayRun.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/RecordingFile.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "platform/app/AppOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/FrameObserver.h"

namespace {

volatile std::sig_atomic_t interruption = 0;

extern "C" void noteInterruption(int signal) {
    interruption = signal;
}

// A replay cut short must not look like one that matched: these signals end it, between two
// frames, with a line and a status of their own instead of the shell's quiet quit.
void catchInterruptions() {
    struct sigaction action = {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    // One sent before the game could catch it and held back meanwhile arrives now.
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

// The name of a signal caught above, without its "SIG" (the C library's own table is not on
// every platform the game builds for).
const char* signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "TERM";
    case SIGINT:
        return "INT";
    case SIGHUP:
        return "HUP";
    default:
        return "?";
    }
}

void endRun(int status);

// What a replay holds for the rest of the run. The engine's log stays off the output, so
// that the verdict is the line a caller reads; it is emptied once a second of game time.
struct Replaying final : platform::FrameObserver {
    explicit Replaying(std::string shownPath) : path(std::move(shownPath)) {
        platform::Director::getInstance()->addFrameObserver(this);
    }
    ~Replaying() { platform::Director::getInstance()->removeFrameObserver(this); }
    void frameDidRun() override {
        if (++frames % 60 == 0) {
            log.clear();
        }
        endIfInterrupted();
    }
    // True, having said so and ended the run, once a signal has come.
    bool endIfInterrupted() {
        int signal = interruption;
        if (signal == 0) {
            return false;
        }
        if (!ended) {
            ended = true;
            std::fprintf(stderr, "ramparts: replay %s: interrupted by SIG%s at frame %ld\n",
                         path.c_str(), signalName(signal), frames);
            std::fflush(stderr);
            endRun(128 + signal);
        }
        return true;
    }

    std::string path;
    bool ended = false;

    // Members are destroyed in reverse order, so the player is gone before the save folder is
    // removed and the writable path put back.
    ScratchSaveFolder saves;
    platform::LogCapture log;
    std::unique_ptr<ReplayPlayer> player;
    long frames = 0;
};

std::unique_ptr<Replaying>& replaying() {
    static std::unique_ptr<Replaying> run;
    return run;
}

// A file checked by checkReplay, until beginReplay plays it.
std::optional<ReplayRecord>& checkedReplay() {
    static std::optional<ReplayRecord> record;
    return record;
}

void endRun(int status) {
    platform::setShellExitStatus(status);
    platform::Director::getInstance()->end();
}

} // namespace

bool ReplayRun::checkReplay(const std::string& path) {
    ReplayExpectations expected;
    expected.gameVersion = kGameVersion;
    expected.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    expected.designSize = platform::Director::getInstance()->getDesignResolutionSize();
    std::string error;
    checkedReplay() = ReplayReader::read(path, expected, error);
    if (!checkedReplay()) {
        std::fprintf(stderr, "ramparts: replay %s: %s\n", ReplayReader::printable(path).c_str(),
                     error.c_str());
        endRun(2);
        return false;
    }
    return true;
}

void ReplayRun::beginReplay(const std::string& path, std::optional<Language> asked) {
    if (!checkedReplay() && !checkReplay(path)) {
        return;
    }
    const std::string shownPath = ReplayReader::printable(path);
    // A replay must be exact: the recording's language wins over the one asked for.
    const Language played = checkedReplay()->header.language;
    if (asked && *asked != played) {
        std::fprintf(stderr, "ramparts: replay %s: played in %s, it replays in %s, not %s\n",
                     shownPath.c_str(), languageCode(played), languageCode(played),
                     languageCode(*asked));
        std::fflush(stderr);
    }
    std::string error;
    platform::AppOptions::setLiveInput(false);
    catchInterruptions();
    auto run = std::make_unique<Replaying>(shownPath);
    if (run->saves.folder().empty()) {
        std::fprintf(stderr, "ramparts: replay %s: cannot make a scratch save folder\n",
                     shownPath.c_str());
        endRun(2);
        return;
    }
    run->player = std::make_unique<ReplayPlayer>(std::move(*checkedReplay()));
    checkedReplay().reset();
    run->player->setOnFinished([](const ReplayPlayer& player) {
        if (replaying()->endIfInterrupted()) {
            return;
        }
        std::printf("%s\n", player.report().c_str());
        std::fflush(stdout);
        endRun(player.exitStatus());
    });
    if (!run->player->start(error)) {
        std::fprintf(stderr, "ramparts: replay %s: %s\n", shownPath.c_str(),
                     ReplayReader::printable(error).c_str());
        endRun(2);
        return;
    }
    replaying() = std::move(run);
}

BattleRecorder& ReplayRun::recorder() {
    static std::unique_ptr<BattleRecorder> run = std::make_unique<BattleRecorder>();
    return *run;
}

void ReplayRun::beginRecording(const std::string& path) {
    recorder().addSink(std::make_unique<RecordingFile>(path));
}
