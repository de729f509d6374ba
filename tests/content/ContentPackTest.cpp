#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Classes/app/ContentCheck.h"
#include "Classes/app/ContentManifest.h"
#include "harness/DirectorFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXMapInfo.h"
#include "support/TempDir.h"

namespace {

class ContentPackTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::FileUtils::shared().setResourceRoot(std::string(RAMPARTS_SOURCE_DIR) + "/");
        platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    }
    void TearDown() override {
        platform::FileUtils::shared().setSearchPaths({});
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        DirectorFixture::TearDown();
    }
};

// The source without its comments, which may mention names in prose.
std::string withoutComments(const std::string& source) {
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comment, "");
}

// Every "data/..." text in the game's sources.
std::set<std::string> namesInCode() {
    std::set<std::string> names;
    std::regex literal("\"(data/[^\"]*)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(RAMPARTS_SOURCE_DIR) + "/Classes")) {
        std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream source;
        source << in.rdbuf();
        std::string text = withoutComments(source.str());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            names.insert((*it)[1]);
        }
    }
    return names;
}

} // namespace

TEST_F(ContentPackTest, EveryFileTheGameNeedsIsThereAndLoads) {
    std::vector<std::string> faults = ContentCheck::run();
    std::string listed;
    for (const std::string& fault : faults) {
        listed += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << listed;
}

TEST_F(ContentPackTest, TheCheckNoticesMissingAndBrokenFiles) {
    testing_support::TempDir broken;
    broken.write("data/imgs/broken.png", "not a picture");
    platform::FileUtils::shared().setResourceRoot(broken.folder());
    ContentManifest manifest;
    manifest.pictures = {"data/imgs/broken.png", "data/imgs/absent.png"};
    std::vector<std::string> faults = ContentCheck::run(manifest);
    ASSERT_GE(faults.size(), 2u);
    EXPECT_EQ(faults[0], "data/imgs/broken.png: does not decode as a picture");
    EXPECT_EQ(faults[1], "data/imgs/absent.png: missing");
    // With no definitions at all, every definition file is reported too.
    EXPECT_NE(std::find(faults.begin(), faults.end(), "data/modelData/LevelData1.plist: missing"),
              faults.end());
}

namespace {

std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(RAMPARTS_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The content pack with some of its files replaced: the overlay folder is searched first.
class OverlaidContentTest : public ContentPackTest {
protected:
    void SetUp() override {
        ContentPackTest::SetUp();
        platform::FileUtils::shared().setSearchPaths({overlay.folder(), "data/Resourcess"});
    }

    testing_support::TempDir overlay;
};

} // namespace

TEST_F(OverlaidContentTest, ALevelSavedByTheEditorWithItsLayersInFoldersPasses) {
    // Level 1 with every layer put into a folder and the rule layers into a folder inside it,
    // then saved by the Tiled editor (--export-map): as written, and with zstd layer data.
    auto pack =
        platform::TMXMapInfo::load(std::string(RAMPARTS_SOURCE_DIR) + "/data/maps/level1.tmx");
    ASSERT_TRUE(pack);
    for (const char* saved : {"level1-in-folders.tmx", "level1-in-folders-zstd.tmx"}) {
        SCOPED_TRACE(saved);
        std::string text = sourceFile(std::string("tests/content/tiled/") + saved);
        ASSERT_NE(text.find("<group"), std::string::npos);
        overlay.write("data/maps/level1.tmx", text);
        std::vector<std::string> faults = ContentCheck::run();
        EXPECT_TRUE(faults.empty()) << joined(faults);

        auto folders = platform::TMXMapInfo::load("data/maps/level1.tmx");
        ASSERT_TRUE(folders);
        ASSERT_EQ(folders->getLayers().size(), pack->getLayers().size());
        for (std::size_t i = 0; i < pack->getLayers().size(); ++i) {
            EXPECT_EQ(folders->getLayers()[i].name, pack->getLayers()[i].name);
            EXPECT_EQ(folders->getLayers()[i].gids, pack->getLayers()[i].gids);
            EXPECT_EQ(folders->getLayers()[i].visible, pack->getLayers()[i].visible);
        }
    }
}

TEST_F(OverlaidContentTest, LevelValuesThatDoNotFitAreFaultsNotConversions) {
    std::string level = sourceFile("data/modelData/LevelData1.plist");
    auto replace = [&](const std::string& from, const std::string& to) {
        std::size_t at = level.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        level.replace(at, from.size(), to);
    };
    replace("<key>MapStartPos</key>\n\t<string>", "<key>MapStartPos</key>\n\t<string>{3e10,0}");
    replace("<key>Enemys</key>\n\t<string>", "<key>Enemys</key>\n\t<string>1-10000-1|3e10-2-1|");
    overlay.write("data/modelData/LevelData1.plist", level);

    std::vector<std::string> faults = ContentCheck::run();
    const std::string listed = joined(faults);
    const std::string name = "data/modelData/LevelData1.plist: ";
    for (const std::string& expected : {
             name + "wave 1: count of \"1-10000-1\" is above 1000",
             name + "wave 2: enemy id of \"3e10-2-1\" is not an enemy id",
             name + "\"MapStartPos\" is not a tile of any map",
         }) {
        EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end())
            << expected << " not in\n"
            << listed;
    }
    EXPECT_EQ(listed.find("EnemyData-"), std::string::npos) << listed;
}

TEST(ContentManifest, CoversEveryNameTheCodeAsksFor) {
    const ContentManifest& manifest = ContentManifest::game();
    std::set<std::string> known;
    for (const auto* list :
         {&manifest.pictures, &manifest.armatureFiles, &manifest.sounds, &manifest.fonts,
          &manifest.bitmapFonts, &manifest.particles, &manifest.codePatterns}) {
        known.insert(list->begin(), list->end());
    }
    known.insert("data/Resourcess"); // the search path, not a file
    std::string unknown;
    for (const std::string& name : namesInCode()) {
        if (!known.count(name)) {
            unknown += name + "\n";
        }
    }
    EXPECT_TRUE(unknown.empty()) << "names the content check does not know:\n" << unknown;
}
