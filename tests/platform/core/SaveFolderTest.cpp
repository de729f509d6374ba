/*
 * Covers the care taken around interrupted and damaged saves: clearing temporary files from a
 * folder and moving a file aside under a free name. The tests compare what is left on disk with
 * what should be, and check that names made from the temporary pattern are names the clearing
 * recognizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/SaveFolder.h"
#include "support/TempDir.h"

using platform::SaveFolder;

namespace {

std::set<std::string> namesIn(const testing_support::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(SaveFolder, RemovesOnlyTheTemporaryFilesOfInterruptedSaves) {
    testing_support::TempDir dir;
    // What a save killed between mkstemp and rename leaves, beside what must stay.
    const std::set<std::string> left = {".kLevelData.plist.a1B2c3", ".settings.plist.ZZZZZZ",
                                        ".TowerData3.plist.000000"};
    // Near misses of the form dot, name, .plist, dot, six letters or digits: some lack the leading
    // dot or the name, others have another extension, five or seven characters at the end, or a
    // hyphen among them.
    const std::set<std::string> kept = {
        "kLevelData.plist",          "kLevelData.plist.corrupt", ".plist.abcdef",
        ".notes.txt.abcdef",         ".kLevelData.plist.abcde",  ".kLevelData.plist.abc-ef",
        ".kLevelData.plist.abcdefg", "kLevelData.plist.abcdef"};
    for (const std::string& name : left) {
        dir.write(name, "half a save");
    }
    for (const std::string& name : kept) {
        dir.write(name, "keep me");
    }
    // The name fits the form, but a folder is not a temporary file, so it must neither be removed
    // nor counted.
    std::filesystem::create_directory(dir.path() / ".folder.plist.abcdef");

    platform::LogCapture capture;
    EXPECT_EQ(SaveFolder::removeStaleTemporaryFiles(dir.folder()), 3);
    std::set<std::string> expected = kept;
    expected.insert(".folder.plist.abcdef");
    EXPECT_EQ(namesIn(dir), expected);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("removed 3 temporary files"));

    // A second run finds nothing, answers 0 and adds no log line.
    EXPECT_EQ(SaveFolder::removeStaleTemporaryFiles(dir.folder()), 0);
    EXPECT_EQ(capture.lines().size(), 1u) << "nothing to say when nothing was left";
}

TEST(SaveFolder, TheWritesTemporaryFilesAreThePatternItClears) {
    testing_support::TempDir dir;
    std::string pattern = SaveFolder::temporaryPattern(dir.file("kPlayBaseData2.plist"));
    EXPECT_EQ(pattern, dir.file(".kPlayBaseData2.plist.XXXXXX"));
    // mkstemp writes its choice over the six X characters, so it needs a writable copy.
    std::string made = pattern;
    int descriptor = ::mkstemp(made.data());
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    EXPECT_EQ(SaveFolder::removeStaleTemporaryFiles(dir.folder()), 1);
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(SaveFolder, MovesAsideWithoutOverwritingWhatWasKeptBefore) {
    testing_support::TempDir dir;
    dir.write("a.plist.corrupt", "one");
    dir.write("a.plist", "two");
    std::error_code error;
    // The plain .corrupt name is taken, so numbering starts at 2.
    EXPECT_EQ(SaveFolder::moveAside(dir.file("a.plist"), error), dir.file("a.plist.corrupt.2"));
    EXPECT_FALSE(error);
    EXPECT_EQ(dir.read("a.plist.corrupt"), "one");
    EXPECT_EQ(dir.read("a.plist.corrupt.2"), "two");
    // Failure shows in both ways, as an empty name and as a set error code.
    EXPECT_EQ(SaveFolder::moveAside(dir.file("absent.plist"), error), "");
    EXPECT_TRUE(error);
}

} // namespace
