// What one frame of the heaviest battle costs against the 16.7 ms budget of 60 frames per
// second (see HeaviestBattle.h for the battle). After a warm-up that brings most enemies onto
// the path, three timings are taken frame by frame:
//   step      the controller's per-frame step alone (depth ordering and the tower test),
//   headless  a whole frame without drawing (the step, every timer, every timed action),
//   drawn     a whole frame drawn into a 960 x 640 offscreen target.
// Each reports frames per second (items_per_second), the mean, median and 90th-percentile cost
// in ms, the enemies in the running list and those inside the window, the towers and the arrows
// at the screen's edge towards the enemies out of it. The view is put on the densest crowd when
// the warm-up ends.
//
// Then a growth series: 50, 100, 200, 400, 800 and 3200 distinct enemies that cannot die, all on
// screen (the whole map in view), timed in interleaved rounds of undrawn and drawn frames. It
// prints the medians of the step, the undrawn and the drawn frame and the undrawn frame's cost
// per enemy, and closes with that cost at 800 and at 3200 enemies over its cost at 50 (medians
// of five rounds, a battle per crowd in each): a flat cost per enemy means a frame that grows
// linearly with the crowd.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "Classes/edgearrows/EdgeArrows.h"
#include "HeaviestBattle.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

using bench::Clock;
using bench::HeaviestBattle;

// The arrows at the screen's edge towards the enemies out of view (none without the HUD's
// arrows node).
std::size_t edgeArrowsShown(const HeaviestBattle& battle) {
    for (const auto& child : battle.game()->getgameUILayer()->getChildren()) {
        if (const auto* arrows = dynamic_cast<const EdgeArrows*>(child.get())) {
            return arrows->arrowsShown().size();
        }
    }
    return 0;
}

struct Tally {
    std::vector<double> samples;
    std::size_t enemies = 0;
    std::size_t inView = 0;
    std::size_t towers = 0;
    std::size_t arrows = 0;

    void add(const HeaviestBattle& battle, double spent) {
        samples.push_back(spent);
        enemies += battle.enemies();
        inView += battle.inView();
        towers += battle.towers();
        arrows += edgeArrowsShown(battle);
    }
    void report(benchmark::State& state) const {
        double frames = static_cast<double>(state.iterations());
        if (frames == 0) {
            return;
        }
        double seconds = 0;
        for (double s : samples) {
            seconds += s;
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
        state.counters["median_ms"] = bench::percentile(samples, 0.5) * 1000.0;
        state.counters["p90_ms"] = bench::percentile(samples, 0.9) * 1000.0;
        state.counters["enemies"] = static_cast<double>(enemies) / frames;
        state.counters["in_view"] = static_cast<double>(inView) / frames;
        state.counters["towers"] = static_cast<double>(towers) / frames;
        state.counters["edge_arrows"] = static_cast<double>(arrows) / frames;
    }
};

void step(benchmark::State& state) {
    HeaviestBattle battle(nullptr);
    if (!battle.ok()) {
        state.SkipWithError("the content pack's level 12 could not be loaded");
        return;
    }
    Tally tally;
    for (auto _ : state) {
        double before = battle.game()->stepSeconds;
        battle.frame();
        double spent = battle.game()->stepSeconds - before;
        state.SetIterationTime(spent);
        tally.add(battle, spent);
    }
    tally.report(state);
}

void wholeFrame(benchmark::State& state, platform::Renderer* renderer) {
    HeaviestBattle battle(renderer);
    if (!battle.ok()) {
        state.SkipWithError("the content pack's level 12 could not be loaded");
        return;
    }
    Tally tally;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        battle.frame();
        double spent = bench::secondsSince(start);
        state.SetIterationTime(spent);
        tally.add(battle, spent);
    }
    tally.report(state);
}

void headless(benchmark::State& state) {
    wholeFrame(state, nullptr);
}

void drawn(benchmark::State& state) {
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    wholeFrame(state, target.get());
    if (const char* keep = std::getenv("RAMPARTS_BENCH_SCREENSHOT")) {
        target->savePng(keep);
    }
}

struct Growth {
    int crowd = 0;
    double walking = 0;
    double step = 0, undrawn = 0, drawn = 0;
    // The undrawn frame's median cost per walking enemy, in seconds.
    double perEnemy() const { return walking > 0 ? undrawn / walking : 0; }
};

// Rounds of undrawn and (with a target) drawn frames, interleaved so that the machine's drift
// reaches both.
Growth measureCrowd(int crowd, platform::OffscreenRenderer* target) {
    constexpr int kRounds = 5;
    constexpr int kFramesPerRound = 40;
    HeaviestBattle battle(nullptr, crowd);
    Growth growth;
    growth.crowd = crowd;
    if (!battle.ok()) {
        return growth;
    }
    std::vector<double> steps, undrawn, drawn;
    double walking = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (bool draw : {false, true}) {
            if (draw && !target) {
                continue;
            }
            battle.setRenderer(draw ? target : nullptr);
            for (int i = 0; i < kFramesPerRound; ++i) {
                double stepBefore = battle.game()->stepSeconds;
                Clock::time_point start = Clock::now();
                battle.frame();
                double spent = bench::secondsSince(start);
                (draw ? drawn : undrawn).push_back(spent);
                if (!draw) {
                    steps.push_back(battle.game()->stepSeconds - stepBefore);
                    walking += double(battle.inView());
                }
            }
        }
    }
    growth.walking = walking / double(kRounds * kFramesPerRound);
    growth.step = bench::percentile(steps, 0.5);
    growth.undrawn = bench::percentile(undrawn, 0.5);
    growth.drawn = bench::percentile(drawn, 0.5);
    return growth;
}

// The whole series once, as a table; then more rounds of the crowds the closing ratios
// compare, each round a battle per crowd, so that each ratio's spread shows.
void growthSeries() {
    constexpr int kSeriesRounds = 5;
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    if (!target) {
        std::printf("growth series: no offscreen target\n");
        return;
    }
    std::printf("\ngrowth series: distinct enemies that cannot die, all on screen (medians)\n");
    std::printf("%8s %9s %10s %12s %10s %20s\n", "enemies", "walking", "step ms", "undrawn ms",
                "drawn ms", "undrawn us/enemy");
    std::vector<double> ratios800, ratios3200;
    for (int round = 0; round < kSeriesRounds; ++round) {
        const bool table = round == 0;
        std::map<int, double> perEnemy;
        std::vector<int> crowds = table ? std::vector<int>{50, 100, 200, 400, 800, 3200}
                                        : std::vector<int>{50, 800, 3200};
        for (int crowd : crowds) {
            Growth g = measureCrowd(crowd, table ? target.get() : nullptr);
            if (table) {
                std::printf("%8d %9.0f %10.3f %12.3f %10.3f %20.2f\n", g.crowd, g.walking,
                            g.step * 1e3, g.undrawn * 1e3, g.drawn * 1e3, g.perEnemy() * 1e6);
                std::fflush(stdout);
            }
            perEnemy[crowd] = g.perEnemy();
        }
        if (perEnemy[50] > 0 && perEnemy[800] > 0 && perEnemy[3200] > 0) {
            ratios800.push_back(perEnemy[800] / perEnemy[50]);
            ratios3200.push_back(perEnemy[3200] / perEnemy[50]);
        }
    }
    bench::reportRounds("cost per enemy 800 / 50", ratios800);
    bench::reportRounds("cost per enemy 3200 / 50", ratios3200);
}

} // namespace

BENCHMARK(step)
    ->Name("battle_frame/step")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(headless)
    ->Name("battle_frame/headless")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(drawn)
    ->Name("battle_frame/drawn")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // Before the growth series, whose crowds are larger than any battle's.
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        std::printf("peak memory after the heaviest battle: %.1f MB\n",
                    double(usage.ru_maxrss) / 1024.0);
    }
    growthSeries();
    benchmark::Shutdown();
    return 0;
}
