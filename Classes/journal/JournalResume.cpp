#include "Classes/journal/JournalResume.h"

#include <optional>
#include <vector>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/core/Log.h"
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

// The player's language while a carried-on battle speaks its journal's, until the next screen.
std::optional<Language>& playersLanguage() {
    static std::optional<Language> language;
    return language;
}

void speak(Language language) {
    LanguageBLL* spoken = LanguageBLL::sharedLanguageBLL();
    if (spoken->getLanguage() != language) {
        spoken->setLanguage(language);
    }
}

void speakPlayersLanguage() {
    if (std::optional<Language> players = playersLanguage()) {
        playersLanguage().reset();
        speak(*players);
    }
}

} // namespace

bool JournalResume::carryOn(const ReplayRecord& record, BattleRecorder& recorder, bool pause,
                            std::string& error) {
    // A battle carried on before this one may still speak its own language: the player's is
    // the one before it.
    const Language players =
        playersLanguage().value_or(LanguageBLL::sharedLanguageBLL()->getLanguage());
    playersLanguage().reset();
    KoSystem::sharedKoSystem()->beforeNextScreen(nullptr);
    recorder.hold(true);
    // The wallet and progress are read again from the files the battle began with.
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    std::vector<std::pair<int, platform::Point>> down;
    {
        ReplayPlayer player(record);
        if (!player.start(error)) {
            recorder.hold(false);
            speak(players);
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
            speak(players);
            error = "it does not play back into its recorded state (" + player.report() + ")";
            return false;
        }
        player.deliverRest();
        down.assign(player.touchesDown().begin(), player.touchesDown().end());
        recorder.carryOn(KoSystem::sharedKoSystem()->getgameBLL(), record);
    }
    recorder.hold(false);
    // The rest of the battle is laid out in the journal's language, as its touches were; the
    // next screen (the world map, a new battle) is the player's again.
    if (record.header.language != players) {
        platform::log("the battle journal's battle goes on in %s, the language it was played in; "
                      "the game speaks %s again from the next screen",
                      languageCode(record.header.language), languageCode(players));
        playersLanguage() = players;
        KoSystem::sharedKoSystem()->beforeNextScreen(speakPlayersLanguage);
    }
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
