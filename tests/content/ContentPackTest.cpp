#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ContentCheck.h"
#include "Classes/app/ContentManifest.h"
#include "Classes/app/GameOptions.h"
#include "harness/DirectorFixture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/scene/Director.h"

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

TEST_F(ContentPackTest, TheContentCheckTakesNoSoundDevice) {
    std::string error;
    for (const platform::ShellOption& option : GameOptions::shellOptions()) {
        if (option.name == "--check-content") {
            ASSERT_TRUE(option.handler("", error));
        }
    }
    ASSERT_TRUE(GameOptions::checkContent());
    platform::AudioEngine::shared().shutdown();
    testing::internal::CaptureStdout();
    {
        AppDelegate application;
        application.run();
        // A window that is hidden and shown again during the check (the lifecycle the shell
        // reports) must not wake the sound either.
        application.applicationDidEnterBackground();
        application.applicationWillEnterForeground();
    }
    std::string printed = testing::internal::GetCapturedStdout();
    GameOptions::clear();
    EXPECT_NE(printed.find("content check: 0 faults"), std::string::npos) << printed;
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    EXPECT_FALSE(platform::AudioEngine::shared().isDeviceOpen());
    for (const std::string& line : capturedLog().errorLines()) {
        EXPECT_EQ(line.find("AudioEngine"), std::string::npos) << line;
    }
    platform::AudioEngine::shared().useSilentBackend();
}
