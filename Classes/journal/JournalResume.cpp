#include "Classes/journal/JournalResume.h"

#include <vector>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/DrawingView.h"
#include "platform/scene/Director.h"

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// Frames for the battle only: nothing is drawn while they run.
class Undrawn {
public:
    Undrawn()
        : director_(platform::Director::getInstance()), renderer_(director_->getRenderer()),
          view_(director_->getDrawingView()) {
        director_->setRenderer(nullptr);
        director_->setDrawingView(nullptr);
    }
    ~Undrawn() {
        director_->setDrawingView(view_);
        director_->setRenderer(renderer_);
    }
    Undrawn(const Undrawn&) = delete;
    Undrawn& operator=(const Undrawn&) = delete;

private:
    platform::Director* director_;
    platform::Renderer* renderer_;
    platform::DrawingView* view_;
};

} // namespace

bool JournalResume::carryOn(const ReplayRecord& record, BattleRecorder& recorder, bool pause,
                            std::string& error) {
    recorder.hold(true);
    // The wallet and progress are read again from the files the battle began with.
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    std::vector<std::pair<int, platform::Point>> down;
    {
        ReplayPlayer player(record);
        if (!player.start(error)) {
            recorder.hold(false);
            return false;
        }
        {
            Undrawn undrawn;
            platform::Director* director = platform::Director::getInstance();
            for (std::uint64_t frame = 0;
                 player.verdict() == ReplayPlayer::Verdict::Playing && frame <= record.end.frames;
                 ++frame) {
                director->mainLoop(kFrameStep);
            }
        }
        if (player.verdict() != ReplayPlayer::Verdict::Matches) {
            recorder.hold(false);
            error = "it does not play back into its recorded state (" + player.report() + ")";
            return false;
        }
        player.deliverRest();
        down.assign(player.touchesDown().begin(), player.touchesDown().end());
        recorder.carryOn(KoSystem::sharedKoSystem()->getgameBLL(), record);
    }
    recorder.hold(false);
    platform::Director* director = platform::Director::getInstance();
    // A finger the journal left down is not down any more: the battle hears it go.
    for (const auto& [id, point] : down) {
        director->getTouchDispatcher()->handleDesignTouches(
            platform::TouchDispatcher::Phase::Cancelled, {id}, {point});
    }
    if (pause) {
        director->getKeypadDispatcher()->dispatchMenuClicked();
    }
    return true;
}
