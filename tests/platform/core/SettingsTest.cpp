/*
 * Exercises the shared Settings store against real files in a temporary folder: what flush()
 * writes, what reload() reads back, and what happens to damaged, hand-edited or misplaced files.
 * reload() discards the values in memory, and the file is read at the first get after it, so a
 * test can write settings.plist once the fixture has set up and still have it picked up. A
 * LogCapture has to exist before that first get, because messages about a bad or moved file come
 * out during the load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace platform;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// Each test gets its own writable folder and a store that starts as after a launch.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::shared().setWritablePath(dir.folder());
        // Comes after the path change, so that the next read looks in this test's folder and not
        // in the previous one's.
        settings.reload();
    }
    void TearDown() override {
        // Settings and FileUtils outlive the test. Dropping the values and the folder here keeps
        // them out of the next test, and happens while `dir` still exists.
        settings.reload();
        FileUtils::shared().setWritablePath("");
        AutoreleasePool::shared().drain();
    }

    TempDir dir;
    Settings& settings = Settings::shared();
};

} // namespace

TEST_F(SettingsTest, FlushedValuesSurviveARestart) {
    // A key that is not stored yields 0, or the caller's default when one is given. Reading does
    // not create the file either.
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 0);
    EXPECT_EQ(settings.getIntegerForKey("soundVol", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.plist")));

    settings.setIntegerForKey("soundVol", 1);
    // The negative number checks the sign, and the string below holds characters that XML must
    // escape as well as text outside ASCII.
    settings.setIntegerForKey("KActiveLevel", -3);
    settings.setStringForKey("name", "破甲 & <x>");
    ASSERT_TRUE(settings.flush());
    settings.setIntegerForKey("soundVol", 0); // not flushed: lost by the restart

    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 1);
    EXPECT_EQ(settings.getIntegerForKey("KActiveLevel"), -3);
    EXPECT_EQ(settings.getStringForKey("name"), "破甲 & <x>");
    EXPECT_EQ(settings.getIntegerForKey("effectVol"), 0);

    // The file is an ordinary property list with the integers as decimal text.
    Dictionary* stored = PropertyList::readDictionary(dir.file("settings.plist"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->valueForKey("KActiveLevel")->getString(), "-3");
}

TEST_F(SettingsTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut off inside the tag that would open the value: the key is readable, but the document is
    // not well formed.
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>soundVol</key><str";
    dir.write("settings.plist", damaged);
    LogCapture capture;
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 0);
    // A fatal assertion, since the next line indexes lines()[0] for its message.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("settings.plist.corrupt")) << capture.lines()[0];
    EXPECT_EQ(dir.read("settings.plist.corrupt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.plist")));

    // After the damaged file has been renamed, a flush writes a new settings.plist and leaves the
    // copy alone. The final count is still 1 because loading the good file logs nothing.
    settings.setIntegerForKey("soundVol", 1);
    ASSERT_TRUE(settings.flush());
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 1);
    EXPECT_EQ(dir.read("settings.plist.corrupt"), damaged);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SettingsTest, ASecondCorruptFileDoesNotDestroyTheFirst) {
    // With .corrupt and .corrupt.2 both taken, the third damaged file must get the next free
    // number, .corrupt.3.
    dir.write("settings.plist.corrupt", "first damage");
    dir.write("settings.plist.corrupt.2", "second damage");
    dir.write("settings.plist", "third damage");
    LogCapture capture;
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 0);
    EXPECT_TRUE(capture.contains("kept aside as " + dir.file("settings.plist.corrupt.3")))
        << capture.lines()[0];
    EXPECT_EQ(dir.read("settings.plist.corrupt"), "first damage");
    EXPECT_EQ(dir.read("settings.plist.corrupt.2"), "second damage");
    EXPECT_EQ(dir.read("settings.plist.corrupt.3"), "third damage");
}

TEST_F(SettingsTest, AnEditedFileWithPlistNumbersReads) {
    // The store itself writes integers as string elements; an integer element must give the same
    // result through getIntegerForKey.
    dir.write("settings.plist", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
                                "<key>effectVol</key><integer>1</integer></dict></plist>");
    EXPECT_EQ(settings.getIntegerForKey("effectVol"), 1);
}

// An unwritable settings folder: the run plays with what it holds and says so once.
TEST_F(SettingsTest, AFlushThatCannotWriteSaysSoOnce) {
    // A path below a regular file cannot be created whatever the user's permissions, so the write
    // also fails when the tests run as an administrator.
    dir.write("blocker", "a file where the folder should be");
    FileUtils::shared().setWritablePath(dir.file("blocker/settings"));
    LogCapture capture;
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("soundVol", 5), 5);
    settings.setIntegerForKey("soundVol", 1);
    EXPECT_FALSE(settings.flush());
    settings.setIntegerForKey("soundVol", 0);
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 0) << "the run keeps its values";
    int told = 0;
    for (const std::string& line : capture.lines()) {
        // Adds 1 for a matching line and 0 for others, so unrelated messages do not disturb the
        // count. Two failed flushes must give a total of 1.
        told += line.find("Settings: cannot write") != std::string::npos;
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(dir.read("blocker"), "a file where the folder should be");
}

// Settings kept beside the saves by older versions move to the settings folder, once.
TEST_F(SettingsTest, SettingsInTheSaveFolderAreMovedOnce) {
    // With both XDG folders inside the temporary directory, the old place is data/ramparts and the
    // new one config/ramparts, away from the real user's files.
    ScopedEnv noSaveDir("RAMPARTS_SAVE_DIR", nullptr);
    ScopedEnv data("XDG_DATA_HOME", dir.file("data").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").c_str());
    FileUtils::shared().setWritablePath("");
    dir.write("data/ramparts/settings.plist",
              "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
              "<key>soundVol</key><string>1</string></dict></plist>");
    // A neighbour in the same folder, to show that the move takes the settings file and nothing
    // else.
    dir.write("data/ramparts/kLevelData.plist", "saves stay");
    {
        // Limited to this block so that the capture further down starts without the message about
        // the first move.
        LogCapture capture;
        settings.reload();
        EXPECT_EQ(settings.getIntegerForKey("soundVol"), 1);
        EXPECT_TRUE(capture.contains("Settings: moved " + dir.file("data/ramparts/settings.plist") +
                                     " to " + dir.file("config/ramparts/settings.plist")));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/ramparts/settings.plist")));
    EXPECT_EQ(dir.read("data/ramparts/kLevelData.plist"), "saves stay");

    // A later file in the old place (an older version run since) does not replace the new.
    settings.setIntegerForKey("soundVol", 0);
    ASSERT_TRUE(settings.flush());
    // The old place now says 1 and the new one 0, so the value read after the reload tells which
    // file was used.
    dir.write("data/ramparts/settings.plist",
              "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
              "<key>soundVol</key><string>1</string></dict></plist>");
    LogCapture capture;
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("soundVol"), 0);
    EXPECT_FALSE(capture.contains("Settings: moved"));
}
