// Cold start: the CPU time (user and system) of the game from its start to its first main
// menu frame, muted (`ramparts --frames 1 --mute`, which draws the menu on its first frame and
// quits), against a bare SDL program that opens a window and presents once (bare/). Rounds
// alternate the two, each a fresh process; each round's ratio is the game's time over the bare
// program's. Without a display both run on SDL's dummy video driver. Both run with folders of
// their own for settings, saves and the log, so a run neither reads nor rewrites the player's
// (a remembered window size would change what is measured), and after one unmeasured run of
// each, so the first round pays no colder disk cache than the rest.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Ratios.h"

namespace {

constexpr int kRounds = 9;

std::string besideThisProgram(const std::string& relative) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return relative;
    }
    std::string path(self, std::size_t(length));
    return path.substr(0, path.find_last_of('/') + 1) + relative;
}

// The CPU seconds a run of `argv` took; negative when it did not run or failed.
double cpuSecondsOf(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        return -1;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A fresh folder for the programs' settings, saves and log, set in the environment they inherit.
std::string useOwnFolders() {
    char pattern[] = "/tmp/ramparts-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        return {};
    }
    std::string root = pattern;
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    return root;
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::printf("\nstart-up: no display, both programs on SDL's dummy video driver\n");
    }
    const std::string game = besideThisProgram("../src/ramparts");
    const std::string bare = besideThisProgram("bare_window");
    const std::string folders = useOwnFolders();
    if (folders.empty()) {
        std::printf("start-up: cannot make a folder for the programs' settings\n");
        return 1;
    }
    cpuSecondsOf({game, "--frames", "1", "--mute"});
    cpuSecondsOf({bare});
    std::printf("\ncold start to the first menu frame against a bare SDL window, CPU time\n");
    std::printf("%8s %10s %10s %8s\n", "round", "game ms", "bare ms", "ratio");
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double gameSeconds = cpuSecondsOf({game, "--frames", "1", "--mute"});
        const double bareSeconds = cpuSecondsOf({bare});
        if (gameSeconds < 0 || bareSeconds <= 0) {
            std::filesystem::remove_all(folders);
            std::printf("start-up: %s did not run\n", gameSeconds < 0 ? "the game" : "bare_window");
            return 1;
        }
        ratios.push_back(gameSeconds / bareSeconds);
        std::printf("%8d %10.1f %10.1f %8.2f\n", round + 1, gameSeconds * 1e3, bareSeconds * 1e3,
                    gameSeconds / bareSeconds);
    }
    std::filesystem::remove_all(folders);
    bench::reportRounds("cold start / bare SDL window", ratios);
    return 0;
}
