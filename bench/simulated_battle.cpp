// How fast the simulation plays the real game: whole battles played by the greedy player
// through touches, nothing drawn or heard, at the fixed 1/60 s step, as `--simulate` plays
// them. Two battles, the lightest and the heaviest: level 1 on easy (the tutorial included)
// and level 12 on hard. Each iteration is one whole battle; the counters are
//   game_s_per_wall_s  simulated game seconds per wall second (the battle's whole run),
//   heaviest_frame_ms  the longest single frame of the battle, in wall time,
//   game_s             the battle's length in game time, and lives left.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/app/RouterScreens.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"

namespace {

void prepareOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    platform::AudioEngine::shared().useSilentBackend();
    platform::Director* director = platform::Director::getInstance();
    director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
    director->setFrameSize(960, 640);
    director->setAnimationInterval(1.0 / 60.0);
    director->setRenderer(nullptr);
    // The battle starts through the router, as in the game.
    addGameScreens(*KoSystem::sharedKoSystem());
    // The first battle's start-up lines, before the runner keeps the log to itself.
    static platform::LogCapture quiet;
}

void battle(benchmark::State& state, int level, int difficulty) {
    prepareOnce();
    double game = 0;
    double wall = 0;
    double heaviest = 0;
    int lives = 0;
    for (auto _ : state) {
        std::unique_ptr<AutoPlayer> greedy = AutoPlayer::create("greedy");
        BattleOutcome outcome = BattleRunner::play({level, difficulty, 1}, *greedy);
        game += outcome.gameSeconds;
        wall += outcome.wallSeconds;
        heaviest = std::max(heaviest, outcome.heaviestFrameSeconds);
        lives = outcome.lives;
        state.SetIterationTime(outcome.wallSeconds);
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["heaviest_frame_ms"] = heaviest * 1000;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["lives"] = lives;
}

void level1Easy(benchmark::State& state) {
    battle(state, 1, 1);
}

void level12Hard(benchmark::State& state) {
    battle(state, 12, 3);
}

} // namespace

BENCHMARK(level1Easy)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(level12Hard)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
