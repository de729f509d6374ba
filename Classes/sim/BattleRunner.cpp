/*
 * Plays one battle without a person at the screen and reports how it went. The battle starts from
 * a level or from a journal; before each turn of the director's main loop the player may choose a
 * move and the hands carry it out. This goes on until the battle is over or the frame limit is
 * reached. Leaks, gold bars and assertions are gathered along the way, the other figures are read
 * once the loop has ended.
 */
#include "Classes/sim/BattleRunner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/journal/JournalResume.h"
#include "Classes/replay/ReplayRun.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleView.h"
#include "Classes/sim/PlayerHands.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"

namespace {

// Each turn of the loop advances the game by this much however long it really takes, so game time
// is the frame count times this step: 3600 frames make 60 seconds.
constexpr double kFrameStep = 1.0 / 60.0;
// A player looks again a tenth of a second after its last look.
constexpr std::uint64_t kFramesBetweenLooks = 6;

// The singletons that read the save folder: made anew from the scratch one.
void forgetSaves() {
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    SoundBLL::purgeSharedSound();
}

// Moves the log's messages into kept, leaving out those already there, and empties the log so the
// next call sees only new ones.
void keepAssertions(platform::LogCapture& log, std::vector<std::string>& kept) {
    for (const std::string& message : log.assertions()) {
        if (std::find(kept.begin(), kept.end(), message) == kept.end()) {
            kept.push_back(message);
        }
    }
    log.clear();
}

} // namespace

BattleOutcome BattleRunner::play(const Setup& setup, AutoPlayer& player) {
    BattleOutcome outcome;
    outcome.level = setup.level;
    outcome.difficulty = setup.difficulty;
    outcome.speed = setup.speed;

    // Left empty when ownSaveFolder is set; otherwise the scratch folder lasts until play returns.
    // It has to exist before forgetSaves, so that the singletons made afterwards read from it.
    std::optional<ScratchSaveFolder> saves;
    if (!setup.ownSaveFolder) {
        saves.emplace();
    }
    forgetSaves();
    platform::LogCapture log;
    const auto wallStart = std::chrono::steady_clock::now();

    if (setup.carryOn) {
        std::string error;
        if (!JournalResume::carryOn(*setup.carryOn, ReplayRun::recorder(), false, error)) {
            outcome.assertions.push_back("the battle journal could not be carried on: " + error);
            return outcome;
        }
    } else {
        startBattleQuickly(setup.level, setup.difficulty);
    }
    GameBLL* battle = KoSystem::sharedKoSystem()->getgameBLL();
    BattleView view(battle);
    PlayerHands hands(view);
    BattleSubscription drops = battle->model().events().on<GoldBarsDropped>(
        [&outcome](const GoldBarsDropped& drop) { outcome.goldBars += drop.count; });
    platform::Director* director = platform::Director::getInstance();

    std::uint64_t frames = 0;
    std::uint64_t nextLook = 0;
    int lives = view.lives();
    while (frames < setup.mostFrames && !view.battleOver()) {
        // A battle started after another one takes the stage only at the next frame; until
        // then touches would reach the screen before it.
        if (view.onStage()) {
            // A move under way comes first, so the player is not asked again until the hands have
            // finished.
            if (hands.busy()) {
                hands.act();
            } else if (view.tutorialRunning()) {
                hands.followTutorial();
                hands.act();
            } else if (frames >= nextLook) {
                nextLook = frames + kFramesBetweenLooks;
                const float wanted = setup.speed == 2 ? 2.0f : 1.0f;
                // Correcting the speed uses up this look; the player is asked at a later one.
                if (view.speed() != wanted) {
                    hands.perform(PlayerMove::toggleSpeed());
                } else if (std::optional<PlayerMove> move = player.nextMove(view)) {
                    hands.perform(*move);
                }
                hands.act();
            }
        }
        const auto frameStart = std::chrono::steady_clock::now();
        director->mainLoop(kFrameStep);
        if (frames > 0) { // the first frame puts the battle on the stage
            outcome.heaviestFrameSeconds = std::max(
                outcome.heaviestFrameSeconds,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart)
                    .count());
        }
        ++frames;
        // Lives go down only when an enemy reaches the end (the medical kit adds).
        outcome.leaked += std::max(0, lives - view.lives());
        // A fall from 20 to 18 counts two leaks, a rise from 18 to 23 none.
        lives = view.lives();
        if (frames % 60 == 0) {
            keepAssertions(log, outcome.assertions);
        }
    }
    keepAssertions(log, outcome.assertions);

    outcome.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    outcome.gameSeconds = static_cast<double>(frames) * kFrameStep;
    outcome.lives = std::max(0, view.lives());
    outcome.waveReached = view.wave();
    outcome.waves = view.waveCount();
    outcome.earlyBonus = view.earlyBonusPaid();
    outcome.stats = battle->stats();
    platform::Node* popup = battle->getgameUILayer()->getChildByTag(GameBLL::kEndPopupTag);
    // Any end popup other than a WinLayer means a loss. With no popup, as when the frame limit
    // ends the loop, the result stays Stopped.
    if (dynamic_cast<WinLayer*>(popup)) {
        outcome.result = BattleOutcome::Result::Won;
        platform::String* stars = battle->getlevel()->getLevelStar();
        outcome.stars = stars ? stars->intValue() : 0;
    } else if (popup) {
        outcome.result = BattleOutcome::Result::Lost;
    }
    // Drops the singletons filled from this battle's saves, so that later users read theirs anew.
    forgetSaves();
    return outcome;
}
