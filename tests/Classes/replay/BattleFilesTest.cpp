/*
 * Covers the files that recording and replaying rely on: the digest of a content pack, the save
 * files a battle needs, and the scratch folder that takes the place of the player's save folder.
 * The tests build small folders on disk and check what is computed, written or removed there.
 * BattleSaves works on the process-wide writable path, which ScratchSaveFolder redirects while it
 * lives and restores when it goes, so captures and restores depend on when they are called.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "Classes/replay/BattleSaves.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "platform/core/FileUtils.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

TEST(ContentDigestTest, AnyChangeToThePackMovesTheDigestAndNothingElseDoes) {
    TempDir root;
    root.write("data/modelData/LevelData1.plist", "<plist>one</plist>");
    // The length is given because the bytes hold a zero: without it the string would end after
    // four characters, and this picture would equal the ones written below with another last byte.
    root.write("data/imgs/t1.png", std::string("\x89PNG\0\1", 6));
    root.write("outside/notes.txt", "not content");
    const std::optional<std::uint32_t> first = ContentDigest::ofPack(root.folder());
    ASSERT_TRUE(first);

    // Written in the opposite order and under another root, so neither the order of creation nor
    // the folder's own place may enter the digest.
    TempDir twin;
    twin.write("data/imgs/t1.png", std::string("\x89PNG\0\1", 6));
    twin.write("data/modelData/LevelData1.plist", "<plist>one</plist>");
    EXPECT_EQ(ContentDigest::ofPack(twin.folder()), first) << "the same files, made otherwise";

    root.write("outside/notes.txt", "changed, but not content");
    EXPECT_EQ(ContentDigest::ofPack(root.folder()), first);
    root.write("data/hd/imgs/t1.png", std::string("\x89PNG\0\2", 6));
    EXPECT_EQ(ContentDigest::ofPack(root.folder()), first) << "the sharp pictures lay nothing out";
    root.write("data/imgs/hd/t1.png", std::string("\x89PNG\0\2", 6));
    EXPECT_NE(ContentDigest::ofPack(root.folder()), first) << "a folder named so elsewhere counts";
    // Taken away again, so that the following checks differ from the first state in one thing
    // each.
    std::filesystem::remove_all(root.path() / "data/imgs/hd");

    root.write("data/modelData/LevelData1.plist", "<plist>onE</plist>");
    EXPECT_NE(ContentDigest::ofPack(root.folder()), first) << "a changed byte";
    root.write("data/modelData/LevelData1.plist", "<plist>one</plist>");
    // Back at the first digest although the file was written anew, so its time of writing doesn't
    // count. The rename below is then the only difference.
    ASSERT_EQ(ContentDigest::ofPack(root.folder()), first);

    std::filesystem::rename(root.path() / "data/imgs/t1.png", root.path() / "data/imgs/t2.png");
    EXPECT_NE(ContentDigest::ofPack(root.folder()), first) << "a renamed file";

    TempDir empty;
    EXPECT_FALSE(ContentDigest::ofPack(empty.folder())) << "no data folder";
}

// The start of a PNG file of that size, then `rest` as its encoded pixels.
std::string png(int width, int height, const std::string& rest) {
    // The eight signature bytes, the header chunk's length of 13 and its name make 16 bytes. The
    // length is spelled out because of the zeros among them.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int value : {width, height}) {
        // Highest byte first, as PNG stores numbers: 960 becomes 00 00 03 c0. Width thus fills
        // bytes 16 to 19 and height 20 to 23.
        for (int shift : {24, 16, 8, 0}) {
            bytes += char((value >> shift) & 0xff);
        }
    }
    return bytes + rest;
}

TEST(ContentDigestTest, APictureCountsByItsSizeNotByHowItIsEncoded) {
    TempDir root;
    root.write("data/imgs/map.png", png(960, 640, "deflated one way"));
    const std::optional<std::uint32_t> first = ContentDigest::ofPack(root.folder());
    ASSERT_TRUE(first);
    root.write("data/imgs/map.png", png(960, 640, "as a palette picture, smaller"));
    EXPECT_EQ(ContentDigest::ofPack(root.folder()), first) << "the same picture, encoded otherwise";
    // One pixel more in one direction at a time, so a digest that read only the width or only the
    // height would fail.
    for (auto [width, height] : {std::pair{961, 640}, std::pair{960, 641}}) {
        root.write("data/imgs/map.png", png(width, height, "deflated one way"));
        EXPECT_NE(ContentDigest::ofPack(root.folder()), first) << width << "x" << height;
    }
    // Twenty bytes end right after the width, so there is no height to read and the size can't
    // stand for the picture.
    root.write("data/imgs/map.png", png(960, 640, "x").substr(0, 20));
    EXPECT_NE(ContentDigest::ofPack(root.folder()), first) << "a cut header counts by its bytes";
}

TEST(BattleSavesTest, TheBattlesSaveFilesGoAndComeBackAndNoOtherNameIsWritten) {
    TempDir played;
    // Both capture and restore go by this path, so it has to point at the folder before the first
    // capture.
    platform::FileUtils::shared().setWritablePath(played.folder());
    played.write("kPlayBaseData2.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>kMoney</key><string>7</string><key>ToolsKey2</key><string>1</string></dict></plist>)");
    played.write(
        "TowerData2.plist",
        R"(<plist version="1.0"><dict><key>AttPower</key><string>34</string></dict></plist>)");
    played.write(
        "kLevelData.plist",
        R"(<plist version="1.0"><dict><key>kCompleteLevel</key><string>5</string></dict></plist>)");
    const BattleSaves::Files files = BattleSaves::capture();
    EXPECT_EQ(files,
              (BattleSaves::Files{{"TowerData2.plist", {{"AttPower", "34"}}},
                                  {"kPlayBaseData2.plist", {{"kMoney", "7"}, {"ToolsKey2", "1"}}}}))
        << "progress plays no part in a battle";

    // Kept in an optional so that the test can end its life midway with reset() and look at what
    // remains.
    std::optional<ScratchSaveFolder> scratch(std::in_place);
    const std::filesystem::path folder = scratch->folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(platform::FileUtils::shared().getWritablePath(), scratch->folder());
    std::string error;
    // The writable path is the scratch folder by now, so the files are written there and the
    // capture below reads them from there, not from the player's folder.
    ASSERT_TRUE(BattleSaves::restore(files, error)) << error;
    EXPECT_EQ(BattleSaves::capture(), files);

    BattleSaves::Files escaping = {{"../escaped.plist", {{"kMoney", "1"}}}};
    EXPECT_FALSE(BattleSaves::restore(escaping, error));
    EXPECT_EQ(error, "'../escaped.plist' is not a save file of a battle");
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / "escaped.plist"));

    // The scratch folder goes with everything in it; the player's folder is back.
    scratch.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(platform::FileUtils::shared().getWritablePath(), played.folder());
    // The path holds for the whole process and `played` ends with this test, so it must not stay
    // set.
    platform::FileUtils::shared().setWritablePath("");
}

} // namespace

TEST(ScratchSaveFolderTest, FoldersOfRunsThatNoLongerRunAreRemoved) {
    // Yields the number of a process that is certainly over. The child leaves through _exit, which
    // runs no exit handlers and flushes none of the output buffers it shares with the parent by
    // copy. Until waitpid collects it, an ended child still counts as an existing process.
    pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    testing_support::TempDir temporary;
    const std::string dead = "ramparts-save-" + std::to_string(gone) + "-Ab12Cd";
    // The test's own process is running, so a folder with its number must stay.
    const std::string alive = "ramparts-save-" + std::to_string(::getpid()) + "-Ef34Gh";
    for (const std::string& name :
         {dead, alive, std::string("ramparts-save-x"), std::string("someone-else")}) {
        // A file inside each folder means that removal has to take the contents too. Of the two
        // other names, one has the prefix but no process number, the other not even the prefix.
        temporary.write(name + "/kPlayBaseData2.plist", "kept");
    }
    // The folder to sweep is passed in, which keeps the test away from the system's real temporary
    // folder.
    ScratchSaveFolder::removeAbandoned(temporary.path());
    EXPECT_FALSE(std::filesystem::exists(temporary.path() / dead));
    for (const char* kept : {"ramparts-save-x", "someone-else"}) {
        EXPECT_TRUE(std::filesystem::exists(temporary.path() / kept)) << kept;
    }
    EXPECT_TRUE(std::filesystem::exists(temporary.path() / alive));
}
