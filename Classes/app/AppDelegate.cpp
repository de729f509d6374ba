#include "Classes/app/AppDelegate.h"

#include "Classes/app/ContentCheck.h"
#include "Classes/app/ContinueAtStart.h"
#include "Classes/app/GameOptions.h"
#include "Classes/app/RouterScreens.h"
#include "Classes/battle/BattleQuickStart.h"
#include "Classes/journal/JournalRun.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/preferences/Preferences.h"
#include "Classes/replay/ReplayRun.h"
#include "Classes/router/KoSystem.h"
#include "Classes/shop/OwnedSkills.h"
#include "Classes/sim/SimulationRun.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/AppOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/SaveFolder.h"
#include "platform/render/DrawingView.h"
#include "platform/scene/Director.h"

using platform::Director;

bool AppDelegate::applicationDidFinishLaunching() {
    platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    Director* director = Director::getInstance();
    director->setDrawingView(platform::DrawingView::getCurrent());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
    if (std::string conflict = GameOptions::conflicts(); !conflict.empty()) {
        std::fprintf(stderr, "ramparts: %s\n", conflict.c_str());
        platform::setShellExitStatus(2);
        director->end();
        return true;
    }
    // A refused replay must leave the save folder as it found it: its settings are not read.
    if (GameOptions::replayPath() && !ReplayRun::checkReplay(*GameOptions::replayPath())) {
        return true;
    }
    addGameScreens(*KoSystem::sharedKoSystem());
    LanguageBLL::sharedLanguageBLL()->start(GameOptions::language(),
                                            [](const char* name) { return std::getenv(name); });
    Preferences::apply();
    // Runs without a window are for machines and tests: nothing to hear.
    if ((GameOptions::simulation() || GameOptions::replayPath()) &&
        platform::AppOptions::headless()) {
        platform::AppOptions::setMuted(true);
    }
    // A simulation or a check plays nothing: it must not take the sound card (a check decodes
    // the sounds on a device of its own that makes no sound).
    if (GameOptions::simulation() || GameOptions::checkContent()) {
        platform::AudioEngine::shared().useSilentBackend();
    }
    if (GameOptions::recordPath()) {
        ReplayRun::beginRecording(*GameOptions::recordPath());
    }
    // A battle of a game of the player's own, or a simulation in a folder it was given, is
    // kept in the save folder's journal: it is carried on after a kill. A journal is replayed
    // to carry a battle on, so every frame steps the same time, in a window too.
    const bool keepsJournal = GameOptions::simulation()
                                  ? !platform::FileUtils::shared().getWritablePathSetting().empty()
                                  : !GameOptions::replayPath() && !GameOptions::checkContent();
    if (keepsJournal) {
        platform::AppOptions::setFixedStep(true);
        // A simulation looks at its journal itself, per battle.
        if (!GameOptions::simulation()) {
            ContinueAtStart::look();
        }
        JournalRun::keep();
    }
    if (const auto& simulation = GameOptions::simulation()) {
        SimulationRequest request = *simulation;
        request.resume = GameOptions::resume();
        platform::setShellExitStatus(SimulationRun::run(request));
        director->end();
    } else if (const auto& replay = GameOptions::replayPath()) {
        ReplayRun::beginReplay(*replay, GameOptions::language());
    } else if (GameOptions::checkContent()) {
        std::vector<std::string> faults = ContentCheck::run();
        for (const std::string& fault : faults) {
            std::printf("%s\n", fault.c_str());
        }
        std::printf("content check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
        platform::setShellExitStatus(faults.empty() ? 0 : 1);
        director->end();
    } else {
        // A save killed between its temporary file and the rename leaves that file behind;
        // nothing else would ever remove it.
        platform::SaveFolder::removeStaleTemporaryFiles(
            platform::FileUtils::shared().getWritablePath());
        OwnedSkills::applyToTowerData(OwnedSkills::loadDefinitions());
        if (const auto& quick = GameOptions::quickBattle()) {
            startBattleQuickly(quick->level, quick->difficulty);
        } else if (GameOptions::resume()) {
            ContinueAtStart::resume();
        } else {
            KoSystem::sharedKoSystem()->sendEvent(kEventStart, nullptr);
        }
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A game put aside may be killed without another word.
    JournalRun::sync();
    Director::getInstance()->stopAnimation();
    platform::AudioEngine::shared().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    platform::AudioEngine::shared().resumeBackgroundMusic();
}
