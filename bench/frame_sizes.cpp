// What the heaviest battle frame costs in a large window: the same battle (HeaviestBattle.h)
// drawn whole (step, timers, actions and drawing) into a 960 x 640 and a 1620 x 1080 offscreen
// target, each battle started with its window size known, so that its pictures load through
// the game's own path for that size. Rounds alternate the sizes, a fresh battle each time;
// each round's medians give the closing ratio, which a frame costing no more than its pixels
// keeps at or under 2.85 (the pixel ratio).
//
// Then the peak memory of the heaviest battle drawn at 1620 x 1080, each round in a process of
// its own (this program again, with --peak-memory), so that no other battle's peak counts.
#include <cstdio>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "HeaviestBattle.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 150;
constexpr platform::Size kSmall(960, 640);
constexpr platform::Size kLarge(1620, 1080);

// The median whole frame of a fresh battle at `size`; 0 when it cannot be measured.
double medianFrame(platform::Size size, int frames) {
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(int(size.width), int(size.height));
    if (!target) {
        return 0;
    }
    std::vector<double> samples;
    {
        bench::HeaviestBattle battle(target.get(), 0, size);
        if (!battle.ok()) {
            return 0;
        }
        for (int i = 0; i < frames; ++i) {
            bench::Clock::time_point start = bench::Clock::now();
            battle.frame();
            samples.push_back(bench::secondsSince(start));
        }
        if (const char* keep = std::getenv("RAMPARTS_BENCH_SIZE_SCREENSHOT")) {
            target->savePng(std::string(keep) + "-" + std::to_string(int(size.width)) + ".png");
        }
    }
    // The next battle, at the other size, loads its own pictures.
    platform::TextureCache::shared().removeUnusedTextures();
    return bench::percentile(samples, 0.5);
}

// Runs this program again for the peak memory of one drawn battle; 0 when it fails.
double peakOfOwnProcess(const char* self) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    char flag[] = "--peak-memory";
    char* argv[] = {const_cast<char*>(self), flag, nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; !failed && (got = read(pipes[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, std::size_t(got));
    }
    close(pipes[0]);
    int status = 0;
    if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 0;
    }
    // The number is the child's last line.
    while (!answer.empty() && answer.back() == '\n') {
        answer.pop_back();
    }
    return std::atof(answer.c_str() + answer.find_last_of('\n') + 1);
}

// The child's part: a drawn battle at the large size, then its peak resident size in MB.
int reportOwnPeak() {
    if (medianFrame(kLarge, kFramesPerRound) <= 0) {
        return 1;
    }
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 1;
    }
    std::printf("%.1f\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--peak-memory") == 0) {
        return reportOwnPeak();
    }
    std::printf("\nheaviest frame at %.0fx%.0f and at %.0fx%.0f, %d alternating rounds\n",
                kSmall.width, kSmall.height, kLarge.width, kLarge.height, kRounds);
    std::printf("%8s %14s %14s %8s\n", "round", "640p ms", "1080p ms", "ratio");
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double small = medianFrame(kSmall, kFramesPerRound);
        const double large = medianFrame(kLarge, kFramesPerRound);
        if (small <= 0 || large <= 0) {
            std::printf("frame sizes: the content pack's level 12 could not be drawn\n");
            return 1;
        }
        ratios.push_back(large / small);
        std::printf("%8d %14.3f %14.3f %8.2f\n", round + 1, small * 1e3, large * 1e3,
                    large / small);
        std::fflush(stdout);
    }
    std::vector<double> peaks;
    for (int round = 0; round < kRounds; ++round) {
        if (double peak = peakOfOwnProcess("/proc/self/exe"); peak > 0) {
            peaks.push_back(peak);
        }
    }
    if (peaks.size() != std::size_t(kRounds)) {
        std::printf("frame sizes: a peak-memory run failed\n");
        return 1;
    }
    bench::reportRounds("1080p frame / 640p frame", ratios);
    bench::reportRounds("peak memory of the heaviest battle at 1620x1080, MB", peaks, "%.0f");
    return 0;
}
