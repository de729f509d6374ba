/*
 * Runs the built game as a separate process and judges it by what a script would see: exit status,
 * standard output, standard error and the files it leaves. Most tests go through run, which builds
 * a shell command and returns an Outcome; those that must signal or kill the game fork and exec it
 * themselves. Where one run's recording is the next run's input, the first run is asserted before
 * its file is used. Status 0 means the run did its job, 1 that it failed or a replay differed, 2
 * that the request was refused.
 */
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
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace {

// What one run left behind. A status of -1 stands for a process that did not exit by itself, such
// as one killed by a signal; exit codes run from 0 to 255, so the two cannot be confused.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps a text in single quotes so that the shell takes it as one word, whatever spaces it holds.
// A single quote cannot stand inside such quotes, so each one closes them, adds an escaped quote
// and opens them again: it's becomes 'it'\''s'.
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
    // Goes through the shell for its redirections; env drops the display variables and sets the
    // save folder for this one command. The next run overwrites both output files, so their text
    // is copied into the Outcome here.
    Outcome run(const std::vector<std::string>& arguments) const {
        // No display, as on a build machine: only runs that open a window may need one.
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY RAMPARTS_SAVE_DIR=" + quoted(saves.folder()) + " " +
            quoted(RAMPARTS_EXECUTABLE);
        for (const std::string& argument : arguments) {
            command += " " + quoted(argument);
        }
        command += " >" + quoted(files.file("out")) + " 2>" + quoted(files.file("err"));
        Outcome result;
        int raw = std::system(command.c_str());
        // std::system gives a wait status, not the exit code, so it is unpacked before a test
        // compares it with 1 or 2.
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

    // Kept apart from the saves, so that captured output and recordings do not show up when a test
    // lists the save folder.
    testing_support::TempDir files;
    testing_support::TempDir saves;
};

TEST_F(CommandLineRunsTest, BadSimulationRequestsAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Values just outside what is accepted: level 13 where the levels end at 12, difficulty 4
    // where they end at 3, speed 3 where 2 is the highest. The last case leaves out --simulate,
    // which its --player depends on.
    const std::vector<Case> cases = {
        {{"--simulate", "0"}, "--simulate wants all, LEVEL or LEVEL:DIFFICULTY"},
        {{"--simulate", "13"}, "not '13'"},
        {{"--simulate", "1:4"}, "not '1:4'"},
        {{"--simulate", "1", "--player", "lucky"},
         "--player knows idle, novice, greedy, planner, not 'lucky'"},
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
         {"level", "difficulty", "result", "lives", "stars", "goldBars", "waveReached", "waves",
          "leaked", "earlyBonus", "gameSeconds", "wallSeconds", "gamePerWall"}) {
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
        // The ordered type keeps the keys as written when a line is parsed and dumped again; the
        // default type would sort them.
        nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        // The count goes up only for lines that begin a touch, since && stops before it on the
        // others. It equals 2 once, so later taps leave movedFrame alone.
        if (object["kind"] == "touch" && object["phase"] == "began" && ++tapsSeen == 2) {
            movedFrame = object["frame"].get<long>();
        }
        // Touch lines of that same frame from here on are shifted too, whatever their phase.
        if (object["kind"] == "touch" && object["frame"] == movedFrame) {
            double x = object["touches"][0]["x"].get<double>();
            // The shift goes towards 480, so a touch near a side is not pushed out past it: 600
            // becomes 472 and 100 becomes 228.
            object["touches"][0]["x"] = x > 480 ? x - 128 : x + 128;
        }
        moved += object.dump() + "\n";
    }
    // Without a second tap the copy would hold the same touches as the recording, and the replay
    // below would match.
    ASSERT_GE(movedFrame, 0);
    files.write("moved.jsonl", moved);
    Outcome differs = run({"--replay", files.file("moved.jsonl")});
    EXPECT_EQ(differs.status, 1) << differs.err;
    // The colon after the number matters: without it a message about frame 120 would also satisfy
    // a search for frame 12.
    EXPECT_NE(differs.out.find("replay differs from the recording at frame " +
                               std::to_string(movedFrame) + ":"),
              std::string::npos)
        << differs.out;
}

// A label's width moves the ring a recorded touch hits, so a battle replays in the language it
// was played in, whatever --lang asks; the header names it.
TEST_F(CommandLineRunsTest, ABattleReplaysInTheLanguageItWasRecordedIn) {
    // Tried both ways round, so the test cannot pass merely because the recorded language is the
    // one the game would pick anyway.
    for (const auto& [recorded, asked] : {std::pair{"en", "zh"}, std::pair{"zh", "en"}}) {
        const std::string recording = files.file(std::string(recorded) + ".jsonl");
        ASSERT_EQ(run({"--simulate", "1", "--lang", recorded, "--record", recording}).status, 0);
        std::ifstream in(recording);
        std::string header;
        std::getline(in, header);
        EXPECT_EQ(nlohmann::json::parse(header)["lang"], recorded);

        Outcome replayed = run({"--replay", recording, "--lang", asked});
        EXPECT_EQ(replayed.status, 0) << recorded << ": " << replayed.out << replayed.err;
        EXPECT_EQ(replayed.err, "ramparts: replay " + recording + ": played in " + recorded +
                                    ", it replays in " + recorded + ", not " + asked + "\n");
        Outcome unasked = run({"--replay", recording, "--lang", recorded});
        EXPECT_EQ(unasked.status, 0) << unasked.out;
        EXPECT_EQ(unasked.err, "") << "the language asked is the recording's";
    }
}

// The tools a build machine runs never ask for a window, so they work without a display.
TEST_F(CommandLineRunsTest, ToolRunsNeedNoDisplay) {
    Outcome checked = run({"--check-content"});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("content check: 0 faults"), std::string::npos) << checked.out;

    // The idle player loses, yet the status is 0: it tells that the simulation ran to its end, not
    // who won.
    Outcome simulated = run({"--simulate", "1", "--player", "idle"});
    EXPECT_EQ(simulated.status, 0) << simulated.err;
    EXPECT_EQ(simulated.err.find("no display"), std::string::npos) << simulated.err;
    EXPECT_NE(simulated.out.find("lost"), std::string::npos) << simulated.out;

    // A play run still wants its window and says why it cannot have one.
    Outcome played = run({"--frames", "1"});
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.err.find("no display available"), std::string::npos) << played.err;
}

// With no folder chosen, saves, settings and the log go to the XDG folders; one that cannot be
// made costs only what it holds, said once.
TEST_F(CommandLineRunsTest, UnwritableSettingsOrLogFoldersCostOnlyWhatTheyHold) {
    // A folder cannot be made below a plain file, even by a user with every permission, so the
    // failure does not depend on who runs the test.
    files.write("blocker", "a file where folders should be");
    const std::string home = files.file("home");
    // run cannot serve here, as it sets RAMPARTS_SAVE_DIR. HOME and the XDG folders all point into
    // the test's own folder, and each call can block one of them while the others work.
    auto runWith = [&](const std::string& config, const std::string& state) {
        std::string command =
            "env -u DISPLAY -u RAMPARTS_SAVE_DIR HOME=" + quoted(home) +
            " XDG_DATA_HOME=" + quoted(files.file("data")) + " XDG_CONFIG_HOME=" + quoted(config) +
            " XDG_STATE_HOME=" + quoted(state) + " " + quoted(RAMPARTS_EXECUTABLE) +
            " --headless --frames 5 2>" + quoted(files.file("err"));
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    auto count = [](const std::string& text, const std::string& what) {
        int found = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1)) {
            ++found;
        }
        return found;
    };

    EXPECT_EQ(runWith(files.file("blocker/config"), files.file("state")), 0);
    const std::string log = files.read("state/ramparts/ramparts.log");
    EXPECT_EQ(count(log, "cannot create the folder " + files.file("blocker/config")), 1) << log;
    EXPECT_TRUE(std::filesystem::is_directory(files.file("data/ramparts")));

    // Now the log folder is the blocked one, so the complaint is looked for on standard error. The
    // err file holds this run alone, since the redirection emptied it first.
    EXPECT_EQ(runWith(files.file("config"), files.file("blocker/state")), 0);
    const std::string err = files.read("err");
    EXPECT_EQ(count(err, "cannot write the log"), 1) << err;
    EXPECT_TRUE(std::filesystem::is_directory(files.file("config/ramparts")))
        << "settings read there";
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
    // Takes the name and contents of each entry, as in "settings.plist: damaged", so a renamed,
    // rewritten or added file shows up as a difference. Sorted because a directory is listed in no
    // fixed order.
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
        // rfind with position 0 can match at the start alone, so this asks whether the message
        // begins with the program and the file.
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
    // First and last place being equal means one occurrence. They would also be equal if the text
    // were absent, which the check before rules out.
    EXPECT_EQ(result.err.find("cannot write"), result.err.rfind("cannot write")) << "once";
}

} // namespace

namespace {

// The game started with `signal` already sent and held back, as though it came in the middle
// of the replay: it arrives as soon as the game can catch it.
Outcome replayInterruptedBy(int signal, const std::string& recording, const std::string& saves,
                            const testing_support::TempDir& files) {
    // The signal mask and a pending signal both survive exec, so the game starts with the signal
    // waiting and the test need not guess when the replay is under way.
    pid_t child = ::fork();
    if (child == 0) {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, signal);
        // Blocked before it is raised; the other way round the signal would end the child before
        // it became the game.
        sigprocmask(SIG_BLOCK, &held, nullptr);
        ::raise(signal);
        ::setenv("RAMPARTS_SAVE_DIR", saves.c_str(), 1);
        // The redirected descriptors stay open across exec, so the game writes into these files.
        // execl returns only when it failed, and the child then leaves with 127 without running
        // the test program's exit handlers.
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
        // The shell's convention for a run ended by a signal: SIGTERM is 15, so the status is 143.
        EXPECT_EQ(result.status, 128 + signal) << result.err;
        EXPECT_EQ(result.err.rfind("ramparts: replay " + recording + ": interrupted by SIG" +
                                       sigabbrev_np(signal) + " at frame ",
                                   0),
                  0u)
            << result.err;
        EXPECT_EQ(result.out.find("replay matches"), std::string::npos) << result.out;
    }
}

namespace {

// How many lines the file holds now (none when it is not there), and how many of them hold a
// second of a battle's states.
std::size_t linesIn(const std::string& path) {
    std::ifstream in(path);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// Looks for the mark as plain text instead of parsing, since the file may be read while the game
// is writing it and its last line may be cut short.
std::size_t secondsIn(const std::string& path) {
    std::ifstream in(path);
    std::size_t seconds = 0;
    for (std::string line; std::getline(in, line);) {
        seconds += line.find("\"kind\":\"digests\"") != std::string::npos;
    }
    return seconds;
}

TEST_F(CommandLineRunsTest, ASimulationKilledMidBattleIsCarriedOnWithResume) {
    testing_support::TempDir whole;
    Outcome uninterrupted =
        run({"--simulate", "8", "--save-dir", whole.folder(), "--format", "json"});
    ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.err;

    // Killed outright a few minutes of game time in, while it writes its journal.
    testing_support::TempDir cut;
    const std::string journal = cut.file("battle-journal.jsonl");
    pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execl(RAMPARTS_EXECUTABLE, RAMPARTS_EXECUTABLE, "--simulate", "8", "--save-dir",
                cut.folder().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls every 2 ms until the journal holds 240 seconds, four minutes of game time. waitpid
    // with WNOHANG gives 0 while the child runs, so a child that ended early ends the loop too
    // instead of hanging the test.
    while (secondsIn(journal) < 240 && ::waitpid(child, nullptr, WNOHANG) == 0) {
        ::usleep(2000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // A won battle removes the journal, which would make this count 0.
    ASSERT_GE(secondsIn(journal), 240u) << "killed before the battle was won";

    Outcome resumed =
        run({"--simulate", "8", "--save-dir", cut.folder(), "--resume", "--format", "json"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    // The automatic player takes the battle over with a fresh mind, so it plays on otherwise
    // than it would have (JournalResumeTest shows the battle itself going on exactly).
    const auto first = nlohmann::json::parse(uninterrupted.out)["battles"][0];
    const auto again = nlohmann::json::parse(resumed.out)["battles"][0];
    EXPECT_EQ(again["result"], first["result"]);
    EXPECT_EQ(resumed.err.find("could not be carried on"), std::string::npos) << resumed.err;
    EXPECT_FALSE(std::filesystem::exists(journal)) << "the win removed the journal";

    // With the journal gone there is nothing to resume, and asking for it is no error: the run
    // says so and still ends with 0.
    Outcome nothing = run({"--headless", "--frames", "2", "--save-dir", cut.folder(), "--resume"});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_NE(nothing.err.find("--resume: there is no battle to carry on"), std::string::npos)
        << nothing.err;
}

TEST_F(CommandLineRunsTest, AGameQuitMidBattleResumesItPausedAndKeepsItsJournal) {
    testing_support::TempDir folder;
    const std::string journal = folder.file("battle-journal.jsonl");
    ASSERT_EQ(run({"--headless", "--battle", "2", "--frames", "200", "--save-dir", folder.folder()})
                  .status,
              0);
    ASSERT_TRUE(std::filesystem::exists(journal)) << "a game ended mid-battle keeps it";
    const std::size_t before = linesIn(journal);

    Outcome resumed =
        run({"--headless", "--mute", "--frames", "60", "--save-dir", folder.folder(), "--resume"});
    EXPECT_EQ(resumed.status, 0);
    EXPECT_EQ(resumed.err.find("journal"), std::string::npos) << resumed.err;
    std::ifstream in(journal);
    std::string line, last;
    // Keeps the latest key line. With no key line at all `last` stays empty and the check after
    // the loop fails.
    while (std::getline(in, line)) {
        last = line.find("\"kind\":\"key\"") != std::string::npos ? line : last;
    }
    EXPECT_NE(last.find("\"key\":\"menu\""), std::string::npos) << "paused through the menu key";
    EXPECT_GT(linesIn(journal), before) << "and the battle went on being kept";
}

} // namespace
