/*
 * Checks how the shared FileUtils finds files by name, chooses the writable, config and state
 * folders, and replaces a file in one step. Each test builds a small tree in a temporary folder,
 * points the singleton at it and compares the resulting paths or contents. ScopedEnv pins the
 * environment variables for a block, so the result does not hang on the user's own settings. The
 * folder choices live in the singleton, which is why the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "platform/core/FileUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using platform::FileUtils;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// Puts the shared file utilities back as they were, so tests do not leak settings.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
    }
    void TearDown() override {
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        // The localized folder and the writable path are cleared, not restored: a value set before
        // the test does not come back.
        files.setLocalizedFolder("");
        files.setWritablePath("");
    }

    FileUtils& files = FileUtils::shared();
    TempDir dir;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

} // namespace

TEST_F(FileUtilsTest, NamesAreLookedUpInTheSearchPathsThenTheRoot) {
    // The same name lies in a search path and in the root with different text, so the content read
    // tells which one won.
    dir.write("root/data/Resourcess/both.png", "searched");
    dir.write("root/both.png", "root");
    dir.write("root/rootOnly.png", "root only");
    dir.write("elsewhere/far.png", "absolute search path");
    files.setResourceRoot(dir.file("root"));
    // A relative search path is taken from the resource root, an absolute one as it stands.
    files.setSearchPaths({"data/Resourcess", dir.file("elsewhere")});

    const std::string root = dir.file("root") + "/";
    EXPECT_EQ(files.getResourceRoot(), root);
    EXPECT_EQ(files.fullPathForFilename("both.png"), root + "data/Resourcess/both.png");
    EXPECT_EQ(files.fullPathForFilename("rootOnly.png"), root + "rootOnly.png");
    EXPECT_EQ(files.fullPathForFilename("far.png"), dir.file("elsewhere") + "/far.png");
    // The path is joined but not tidied: the ".." stays in the answer.
    EXPECT_EQ(files.fullPathForFilename("data/../rootOnly.png"), root + "data/../rootOnly.png");
    EXPECT_EQ(files.readFile("both.png"), "searched");

    // Not found: the root's candidate, so the caller reports the path it tried.
    EXPECT_EQ(files.fullPathForFilename("none.png"), root + "none.png");
    EXPECT_FALSE(files.isFileExist("none.png"));
    EXPECT_EQ(files.readFile("none.png"), std::nullopt);

    // Full paths are used as they are; folders are not files.
    EXPECT_EQ(files.fullPathForFilename(dir.file("root/both.png")), dir.file("root/both.png"));
    EXPECT_TRUE(files.isFileExist(dir.file("root/both.png")));
    // This name leads to an existing folder under the root, so existence alone is not enough.
    EXPECT_FALSE(files.isFileExist("data"));
    EXPECT_FALSE(files.isFileExist(""));
    EXPECT_EQ(files.readFile("data"), std::nullopt);
}

// A language's folder stands before the search paths, only for names under data/, and only
// where it has the file: everything else is found as before.
TEST_F(FileUtilsTest, TheLocalizedFolderIsSearchedFirstForNamesUnderData) {
    // Three files answer to data/imgs/start.png, each with its own text. The localized one drops
    // the leading "data/": it is data/locale/en/ plus imgs/start.png.
    dir.write("root/data/locale/en/imgs/start.png", "english");
    dir.write("root/data/Resourcess/data/imgs/start.png", "searched");
    dir.write("root/data/imgs/start.png", "chinese");
    dir.write("root/data/imgs/plain.png", "no words");
    // A decoy: other.png is asked for without "data/", so this copy must be passed over for the
    // one in the root.
    dir.write("root/data/locale/en/other.png", "not under data/");
    dir.write("root/other.png", "root");
    files.setResourceRoot(dir.file("root"));
    files.setSearchPaths({"data/Resourcess"});
    const std::string root = dir.file("root") + "/";

    files.setLocalizedFolder("data/locale/en");
    EXPECT_EQ(files.getLocalizedFolder(), "data/locale/en/");
    EXPECT_EQ(files.readFile("data/imgs/start.png"), "english");
    EXPECT_EQ(files.fullPathForFilename("data/imgs/plain.png"), root + "data/imgs/plain.png");
    EXPECT_EQ(files.readFile("other.png"), "root");
    // A name found nowhere still answers with the root's candidate, not with one in the language
    // folder.
    EXPECT_EQ(files.fullPathForFilename("data/none.png"), root + "data/none.png");

    files.setLocalizedFolder(root + "data/locale/en/"); // absolute
    EXPECT_EQ(files.readFile("data/imgs/start.png"), "english");

    // With no language folder the same name falls to the next place, the search path, ahead of the
    // root's copy.
    files.setLocalizedFolder("");
    EXPECT_EQ(files.readFile("data/imgs/start.png"), "searched");
}

TEST_F(FileUtilsTest, DefaultResourceRootHoldsData) {
    std::string root = FileUtils::defaultResourceRoot();
    // The next line appends "data" directly, so the closing slash has to be certain first.
    ASSERT_TRUE(root.ends_with("/"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "data")) << root;
}

// The order is RAMPARTS_SAVE_DIR as given, then XDG_DATA_HOME plus /ramparts, then
// .local/share/ramparts under HOME. HOME is pinned for the whole test, so the fallback is created
// in the temporary folder.
TEST_F(FileUtilsTest, WritablePathFollowsTheEnvironmentAndIsCreated) {
    const std::string save = dir.file("save");
    const std::string xdg = dir.file("xdg");
    const std::string home = dir.file("home");
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv saveEnv("RAMPARTS_SAVE_DIR", save.c_str());
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        // An empty path drops the earlier choice, so the folder is worked out again from the
        // variables just set.
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), save + "/");
        EXPECT_TRUE(std::filesystem::is_directory(save));
    }
    {
        ScopedEnv saveEnv("RAMPARTS_SAVE_DIR", nullptr);
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), xdg + "/ramparts/");
    }
    // A relative XDG_DATA_HOME is treated like an unset one. The cast gives both list entries the
    // type const char*; a bare nullptr would stop the list's type from being deduced.
    for (const char* unusable : {static_cast<const char*>(nullptr), "relative/dir"}) {
        ScopedEnv saveEnv("RAMPARTS_SAVE_DIR", nullptr);
        ScopedEnv xdgEnv("XDG_DATA_HOME", unusable);
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), home + "/.local/share/ramparts/");
        EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/ramparts"));
    }
    // An explicit path is used without /ramparts, and all its missing parent folders are created.
    files.setWritablePath(dir.file("chosen/by/shell"));
    EXPECT_EQ(files.getWritablePath(), dir.file("chosen/by/shell") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("chosen/by/shell")));
}

// Settings and the log have folders of their own, unless one folder was chosen for everything.
TEST_F(FileUtilsTest, SettingsAndLogFoldersFollowTheXdgVariables) {
    const std::string home = dir.file("home");
    const std::string config = dir.file("config");
    const std::string state = dir.file("state");
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv saveEnv("RAMPARTS_SAVE_DIR", nullptr);
    files.setWritablePath("");
    {
        // No setWritablePath call follows this change or those in the loop below, so both getters
        // must read the variables when they are called.
        ScopedEnv configEnv("XDG_CONFIG_HOME", config.c_str());
        ScopedEnv stateEnv("XDG_STATE_HOME", state.c_str());
        EXPECT_EQ(files.getConfigPath(), config + "/ramparts/");
        EXPECT_EQ(files.getStatePath(), state + "/ramparts/");
        EXPECT_TRUE(std::filesystem::is_directory(config + "/ramparts"));
        EXPECT_TRUE(std::filesystem::is_directory(state + "/ramparts"));
    }
    for (const char* unusable : {static_cast<const char*>(nullptr), "relative/dir"}) {
        ScopedEnv configEnv("XDG_CONFIG_HOME", unusable);
        ScopedEnv stateEnv("XDG_STATE_HOME", unusable);
        EXPECT_EQ(files.getConfigPath(), home + "/.config/ramparts/");
        EXPECT_EQ(files.getStatePath(), home + "/.local/state/ramparts/");
    }
    // Both variables are valid again, yet the folder chosen next must win over them.
    ScopedEnv configEnv("XDG_CONFIG_HOME", config.c_str());
    ScopedEnv stateEnv("XDG_STATE_HOME", state.c_str());
    files.setWritablePath(dir.file("one"));
    EXPECT_EQ(files.getConfigPath(), dir.file("one") + "/");
    EXPECT_EQ(files.getStatePath(), dir.file("one") + "/");
    EXPECT_EQ(files.getWritablePathSetting(), dir.file("one") + "/");
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePathSetting(), "") << "the default is no choice";
    {
        // A save folder named in the environment counts as one folder for everything too, and
        // again without /ramparts.
        ScopedEnv chosen("RAMPARTS_SAVE_DIR", dir.file("env").c_str());
        EXPECT_EQ(files.getConfigPath(), dir.file("env") + "/");
        EXPECT_EQ(files.getStatePath(), dir.file("env") + "/");
    }
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFile) {
    const std::string path = dir.file("blob.bin");
    // Much longer than the second write, so any old bytes left behind it would show up in the
    // comparison.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string(10000, 'a')));
    // The explicit length keeps the embedded zero byte: 3 + 1 + 5 + 1 = 10 bytes. Without it the
    // string would end after "new".
    const std::string bytes("new\0bytes\xff", 10);
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, bytes));
    EXPECT_EQ(dir.read("blob.bin"), bytes);
    // The word struct is needed because stat is also the name of a function.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Files from mkstemp start out as 0600, so a writer that goes through one has to widen the
    // mode.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // The one entry is blob.bin itself, so no temporary file stayed beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
