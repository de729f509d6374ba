#pragma once

#include <optional>
#include <string>
#include <vector>

// What `--simulate LEVEL[:DIFFICULTY] | all` with its companions `--player`, `--speed` and
// `--format` asks for.
struct SimulationRequest {
    struct Battle {
        int level = 1;
        int difficulty = 1;
        bool operator==(const Battle&) const = default;
    };
    enum class Format { Table, Json };

    std::vector<Battle> battles;
    std::string player = "greedy";
    int speed = 1;
    Format format = Format::Table;
    // `--resume` with `--save-dir`: the battle that folder's journal holds, when it is one of
    // `battles`, is carried on from where it was cut instead of begun anew.
    bool resume = false;

    // "all" is the 36 battles, level by level, easy to hard; "LEVEL[:DIFFICULTY]" one battle,
    // as --battle reads it (LEVEL 1 to 12, DIFFICULTY 1 to 3 with easy the default). None,
    // with `error` set, for anything else.
    static std::optional<std::vector<Battle>> parseBattles(const std::string& text,
                                                           std::string& error);
    static bool parsePlayer(const std::string& text, std::string& player, std::string& error);
    static bool parseSpeed(const std::string& text, int& speed, std::string& error);
    static bool parseFormat(const std::string& text, Format& format, std::string& error);
};
