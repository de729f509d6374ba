#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

// The game itself, as a player or a script starts it, with saves kept in a folder of the test.
class CommandLineRunsTest : public testing::Test {
protected:
    Outcome run(const std::vector<std::string>& arguments) const {
        std::string command =
            "RAMPARTS_SAVE_DIR=" + quoted(saves.folder()) + " " + quoted(RAMPARTS_EXECUTABLE);
        for (const std::string& argument : arguments) {
            command += " " + quoted(argument);
        }
        command += " >" + quoted(files.file("out")) + " 2>" + quoted(files.file("err"));
        Outcome result;
        int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = files.read("out");
        result.err = files.read("err");
        return result;
    }

    // Lines that mention what the engine logs while a battle plays.
    static bool mentionsABattle(const std::string& text) {
        return text.find("enemysStr") != std::string::npos ||
               text.find("level1.tmx") != std::string::npos;
    }

    testing_support::TempDir files;
    testing_support::TempDir saves;
};

TEST_F(CommandLineRunsTest, BadSimulationRequestsAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--simulate", "0"}, "--simulate wants all, LEVEL or LEVEL:DIFFICULTY"},
        {{"--simulate", "13"}, "not '13'"},
        {{"--simulate", "1:4"}, "not '1:4'"},
        {{"--simulate", "1", "--player", "lucky"},
         "--player knows idle, greedy, planner, not 'lucky'"},
        {{"--simulate", "1", "--speed", "3"}, "--speed wants 1 or 2, not '3'"},
        {{"--simulate", "1", "--format", "xml"}, "--format wants table or json, not 'xml'"},
        {{"--player", "idle", "--headless"}, "--player, --speed and --format go with --simulate"},
    };
    for (const Case& c : cases) {
        Outcome result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments.back();
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

// A simulated battle recorded, its replay, and the same file with one touch moved.
TEST_F(CommandLineRunsTest, ASimulationRecordedReplaysToTheSameEndAndAMovedTouchIsFound) {
    const std::string recording = files.file("level1.jsonl");
    Outcome simulated = run({"--simulate", "1:2", "--format", "json", "--record", recording});
    ASSERT_EQ(simulated.status, 0) << simulated.err;
    nlohmann::json report = nlohmann::json::parse(simulated.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << simulated.out;
    EXPECT_EQ(report["player"], "greedy");
    ASSERT_EQ(report["battles"].size(), 1u);
    const nlohmann::json& battle = report["battles"][0];
    for (const char* field :
         {"level", "difficulty", "result", "lives", "stars", "waveReached", "waves", "leaked",
          "earlyBonus", "gameSeconds", "wallSeconds", "gamePerWall"}) {
        EXPECT_TRUE(battle.contains(field)) << field;
    }
    EXPECT_EQ(battle["difficulty"], "normal");
    EXPECT_EQ(battle["result"], "won");

    Outcome replayed = run({"--replay", recording});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("replay matches the recording"), std::string::npos) << replayed.out;
    EXPECT_FALSE(mentionsABattle(replayed.out)) << "the verdict is the only output";

    // The battle's second tap (on the build ring's button of the first tower), a tile aside.
    std::ifstream in(recording);
    std::string line;
    std::string moved;
    int tapsSeen = 0;
    long movedFrame = -1;
    while (std::getline(in, line)) {
        nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        if (object["kind"] == "touch" && object["phase"] == "began" && ++tapsSeen == 2) {
            movedFrame = object["frame"].get<long>();
        }
        if (object["kind"] == "touch" && object["frame"] == movedFrame) {
            double x = object["touches"][0]["x"].get<double>();
            object["touches"][0]["x"] = x > 480 ? x - 128 : x + 128;
        }
        moved += object.dump() + "\n";
    }
    ASSERT_GE(movedFrame, 0);
    files.write("moved.jsonl", moved);
    Outcome differs = run({"--replay", files.file("moved.jsonl")});
    EXPECT_EQ(differs.status, 1) << differs.err;
    EXPECT_NE(differs.out.find("replay differs from the recording at frame " +
                               std::to_string(movedFrame) + ":"),
              std::string::npos)
        << differs.out;
}

TEST_F(CommandLineRunsTest, ABadReplayFileGetsOneMessageAndNothingIsPlayed) {
    files.write("prose.jsonl", "This is my recording, I promise.\n");
    files.write("other-pack.jsonl",
                R"({"kind":"header","format":2,"game":"0.1","content":"00000000","level":1,)"
                R"("difficulty":1,"random":[0,0,0],"saves":{}})"
                "\n");
    // The player's own folder, with a damaged settings file a start would move aside.
    saves.write("ramparts.log", "the last run's log");
    saves.write("settings.plist", "damaged");
    auto folder = [this] {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(saves.path())) {
            std::string name = entry.path().filename().string();
            entries.push_back(name + ": " + saves.read(name));
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const std::vector<std::string> before = folder();
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"prose.jsonl", "line 1 is not JSON"},
                          Case{"other-pack.jsonl", "recorded with another content pack"},
                          Case{"missing.jsonl", "cannot read"}}) {
        Outcome result = run({"--replay", files.file(c.file)});
        EXPECT_EQ(result.status, 2) << c.file;
        EXPECT_EQ(result.err.rfind("ramparts: replay " + files.file(c.file) + ": ", 0), 0u)
            << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(mentionsABattle(result.out)) << "nothing played";
        EXPECT_EQ(folder(), before) << c.file << ": a refused replay writes nothing";
    }
}

TEST_F(CommandLineRunsTest, ARecordingThatCannotBeWrittenLeavesTheGamePlaying) {
    Outcome result = run({"--headless", "--battle", "2", "--frames", "30", "--record",
                          files.file("no/such/folder/battle.jsonl")});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("cannot write the recording"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("cannot write"), result.err.rfind("cannot write")) << "once";
}

} // namespace

namespace {

// The game started with `signal` already sent and held back, as though it came in the middle
// of the replay: it arrives as soon as the game can catch it.
Outcome replayInterruptedBy(int signal, const std::string& recording, const std::string& saves,
                            const testing_support::TempDir& files) {
    pid_t child = ::fork();
    if (child == 0) {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, nullptr);
        ::raise(signal);
        ::setenv("RAMPARTS_SAVE_DIR", saves.c_str(), 1);
        std::freopen(files.file("out").c_str(), "w", stdout);
        std::freopen(files.file("err").c_str(), "w", stderr);
        ::execl(RAMPARTS_EXECUTABLE, RAMPARTS_EXECUTABLE, "--replay", recording.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Outcome result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = files.read("out");
    result.err = files.read("err");
    return result;
}

} // namespace

TEST_F(CommandLineRunsTest, AnInterruptedReplaySaysWhereAndNeverExitsZero) {
    const std::string recording = files.file("level1.jsonl");
    ASSERT_EQ(run({"--simulate", "1", "--record", recording}).status, 0);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        Outcome result = replayInterruptedBy(signal, recording, saves.folder(), files);
        EXPECT_EQ(result.status, 128 + signal) << result.err;
        EXPECT_EQ(result.err.rfind("ramparts: replay " + recording + ": interrupted by SIG" +
                                       sigabbrev_np(signal) + " at frame ",
                                   0),
                  0u)
            << result.err;
        EXPECT_EQ(result.out.find("replay matches"), std::string::npos) << result.out;
    }
}
