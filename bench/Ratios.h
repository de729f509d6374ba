// `make bench`'s closing lines: each figure is the median of several rounds, printed with the
// smallest and largest round so that a noisy machine shows as a wide spread instead of a
// misleading single number.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// The value at `fraction` (0.5: the median) of the sorted samples; 0 for none.
inline double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    std::size_t index = std::size_t(fraction * double(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

// "name: median (min-max over N rounds)", printed and appended to the file the Makefile names,
// so that these lines come last whatever the benchmarks print before them.
inline void reportRounds(const std::string& name, const std::vector<double>& rounds,
                         const char* format = "%.2f") {
    if (rounds.empty()) {
        return;
    }
    const auto [low, high] = std::minmax_element(rounds.begin(), rounds.end());
    char median[32], lowest[32], highest[32];
    std::snprintf(median, sizeof median, format, percentile(rounds, 0.5));
    std::snprintf(lowest, sizeof lowest, format, *low);
    std::snprintf(highest, sizeof highest, format, *high);
    const std::string line = name + ": " + median + " (" + lowest + "-" + highest + " over " +
                             std::to_string(rounds.size()) + " rounds)";
    std::printf("%s\n", line.c_str());
    if (const char* file = std::getenv("RAMPARTS_BENCH_RATIOS")) {
        if (FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\n", line.c_str());
            std::fclose(out);
        }
    }
}

} // namespace bench
