#include "Classes/replay/ReplayRun.h"

#include <cstdio>
#include <memory>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "platform/app/AppOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/FrameObserver.h"

namespace {

// What a replay holds for the rest of the run. The engine's log stays off the output, so
// that the verdict is the line a caller reads; it is emptied once a second of game time.
struct Replaying final : platform::FrameObserver {
    Replaying() { platform::Director::getInstance()->addFrameObserver(this); }
    ~Replaying() { platform::Director::getInstance()->removeFrameObserver(this); }
    void frameDidRun() override {
        if (++frames % 60 == 0) {
            log.clear();
        }
    }

    ScratchSaveFolder saves;
    platform::LogCapture log;
    std::unique_ptr<ReplayPlayer> player;
    long frames = 0;
};

std::unique_ptr<Replaying>& replaying() {
    static std::unique_ptr<Replaying> run;
    return run;
}

std::unique_ptr<BattleRecorder>& recorder() {
    static std::unique_ptr<BattleRecorder> run;
    return run;
}

void endRun(int status) {
    platform::setShellExitStatus(status);
    platform::Director::getInstance()->end();
}

} // namespace

void ReplayRun::beginReplay(const std::string& path) {
    ReplayExpectations expected;
    expected.gameVersion = kGameVersion;
    expected.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    expected.designSize = platform::Director::getInstance()->getDesignResolutionSize();
    std::string error;
    std::optional<ReplayRecord> record = ReplayReader::read(path, expected, error);
    if (!record) {
        std::fprintf(stderr, "ramparts: replay %s: %s\n", path.c_str(), error.c_str());
        endRun(2);
        return;
    }
    platform::AppOptions::setLiveInput(false);
    auto run = std::make_unique<Replaying>();
    if (run->saves.folder().empty()) {
        std::fprintf(stderr, "ramparts: replay %s: cannot make a scratch save folder\n",
                     path.c_str());
        endRun(2);
        return;
    }
    run->player = std::make_unique<ReplayPlayer>(std::move(*record));
    run->player->setOnFinished([](const ReplayPlayer& player) {
        std::printf("%s\n", player.report().c_str());
        std::fflush(stdout);
        endRun(player.exitStatus());
    });
    if (!run->player->start(error)) {
        std::fprintf(stderr, "ramparts: replay %s: %s\n", path.c_str(), error.c_str());
        endRun(2);
        return;
    }
    replaying() = std::move(run);
}

void ReplayRun::beginRecording(const std::string& path) {
    recorder() = std::make_unique<BattleRecorder>(path);
}
