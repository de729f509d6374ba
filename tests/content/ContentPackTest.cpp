/*
 * Checks the shipped content pack with the game's own content check, and checks that check against
 * small packs with known faults. ContentPackTest points the shared FileUtils at the source tree,
 * and tests that build a pack in a temporary folder then move the root there. OverlaidContentTest
 * instead searches a temporary folder first, so single files of the real pack can be replaced.
 * Faults come back as lines of text and are compared word for word, so a new wording in the check
 * has to be carried over here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ContentCheck.h"
#include "Classes/app/ContentManifest.h"
#include "Classes/app/GameOptions.h"
#include "Classes/app/TextBoxCheck.h"
#include "Classes/lang/ContentText.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/UiText.h"
#include "harness/ContentFiles.h"
#include "harness/DirectorFixture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXMapInfo.h"
#include "platform/render/FontRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "support/CatalogBytes.h"
#include "support/TempDir.h"

using testing_support::catalogBytes;
using testing_support::kCatalogHeader;

namespace {

class ContentPackTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // FileUtils is shared by the whole process, so whatever is set here or by a test has to be
        // undone in TearDown(), or later tests would read from this tree.
        platform::FileUtils::shared().setResourceRoot(std::string(RAMPARTS_SOURCE_DIR) + "/");
        platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    }
    void TearDown() override {
        // Puts back the defaults and not the previous values, which also covers tests that moved
        // the root to a temporary folder.
        platform::FileUtils::shared().setSearchPaths({});
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        DirectorFixture::TearDown();
    }
};

// The source without its comments, which may mention names in prose.
std::string withoutComments(const std::string& source) {
    // The block form is matched lazily and ends at the first closing mark; a greedy match would
    // swallow the code between two comments. The expression is static because building it is slow
    // and it is used once per source file.
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comment, "");
}

// Every "data/..." text in the game's sources.
std::set<std::string> namesInCode() {
    std::set<std::string> names;
    // The group leaves out the quotes, so the set receives the bare name. Only literals that begin
    // with data/ count.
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
        // The whole file is handled as one text, since a block comment may run over several lines.
        // The iterators below point into it, so it has to outlive the loop.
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
    // All faults go into one message, so a failing run shows the complete list at once.
    std::string listed;
    for (const std::string& fault : faults) {
        listed += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << listed;
}

TEST_F(ContentPackTest, TheCheckNoticesMissingAndBrokenFiles) {
    testing_support::TempDir broken;
    // Text under a picture's name exists but cannot be decoded, while absent.png is never written.
    // The two must give different faults.
    broken.write("data/imgs/broken.png", "not a picture");
    platform::FileUtils::shared().setResourceRoot(broken.folder());
    ContentManifest manifest;
    manifest.pictures = {"data/imgs/broken.png", "data/imgs/absent.png"};
    std::vector<std::string> faults = ContentCheck::run(manifest);
    // At least two, because the faults of the missing definitions come as well. It is an ASSERT
    // since the next lines index the list.
    ASSERT_GE(faults.size(), 2u);
    // Picture faults come in the order of the manifest, ahead of those for the definitions.
    EXPECT_EQ(faults[0], "data/imgs/broken.png: does not decode as a picture");
    EXPECT_EQ(faults[1], "data/imgs/absent.png: missing");
    // With no definitions at all, every definition file is reported too.
    EXPECT_NE(std::find(faults.begin(), faults.end(), "data/modelData/LevelData1.plist: missing"),
              faults.end());
}

// A tool's description too long for the store's box at full size is reported (the store would
// shrink it), one that fits is not; a negative price is reported too, a missing one as a
// missing key.
TEST_F(ContentPackTest, TheCheckReportsTextsTooLongForTheirBoxAndNegativePrices) {
    testing_support::TempDir pack;
    // Whether a text fits is measured with the real font, so the temporary pack needs a copy of
    // it.
    std::filesystem::create_directories(pack.path() / "data/font");
    std::filesystem::copy_file(std::string(RAMPARTS_SOURCE_DIR) + "/data/font/mini.ttf",
                               pack.file("data/font/mini.ttf"));
    // Writes one tool definition. A null price leaves the key out altogether, which is a different
    // fault from a price below zero.
    auto tool = [&](int id, const std::string& description, const char* price) {
        std::string number = std::to_string(id);
        std::vector<std::pair<std::string, std::string>> keys = {{"Des", description},
                                                                 {"Type", number},
                                                                 {"Name", "n"},
                                                                 {"ToolsID", number},
                                                                 {"ToolsFunc", "0"}};
        if (price) {
            // Index 2 puts the price between Type and Name.
            keys.insert(keys.begin() + 2, {"Price", price});
        }
        pack.write("data/modelData/Tools" + number + ".plist", testing_support::stringPlist(keys));
    };
    tool(1, "呼叫轰炸机，消灭本波全部敌人，再炸毁道路。", "50"); // three lines at size 30: two fit
    tool(2, "呼叫轰炸机，消灭本波全部敌人。", "-5");             // two lines
    tool(3, "", nullptr);
    platform::FileUtils::shared().setResourceRoot(pack.folder());
    // Definitions are checked whatever the manifest lists, so an empty one is enough here.
    std::vector<std::string> faults = ContentCheck::run(ContentManifest{});
    auto reported = [&](const std::string& line) {
        return std::find(faults.begin(), faults.end(), line) != faults.end();
    };
    EXPECT_TRUE(reported(
        "data/modelData/Tools1.plist: \"Des\" does not fit its box (280 x 100 at size 30)"));
    EXPECT_FALSE(reported(
        "data/modelData/Tools2.plist: \"Des\" does not fit its box (280 x 100 at size 30)"));
    EXPECT_TRUE(reported("data/modelData/Tools2.plist: \"Price\" is negative"));
    EXPECT_TRUE(reported("data/modelData/Tools3.plist: ToolsDefBLL:Price Not NULL!"));
}

// Both catalogues of the pack hold the same ids, every text of the code and of the definition
// files among them, none of them empty.
TEST_F(ContentPackTest, BothLanguagesHaveEveryTextId) {
    // Collected per language so that the two sets can be compared at the end.
    std::map<Language, std::set<std::string>> ids;
    for (Language language : {Language::Chinese, Language::English}) {
        std::string error;
        std::optional<platform::MessageCatalog> catalog = LanguageBLL::readCatalog(language, error);
        ASSERT_TRUE(catalog) << error;
        for (const auto& [id, text] : catalog->messages()) {
            EXPECT_FALSE(text.empty()) << id;
            ids[language].insert(id);
        }
        // These two loops find texts the game asks for that a catalogue lacks. The comparison
        // after them also finds an id that only one language has.
        for (const UiText& text : ui_text::all()) {
            EXPECT_TRUE(ids[language].count(text.id)) << languageCode(language) << " " << text.id;
        }
        for (const ContentText& text : ContentText::all()) {
            EXPECT_TRUE(ids[language].count(text.id)) << languageCode(language) << " " << text.id;
        }
    }
    EXPECT_EQ(ids[Language::Chinese], ids[Language::English]);
}

// Each language's faults, one line each: a catalogue missing a text, a translation that lost a
// "%s", a Chinese catalogue that drifted from its sources, an English picture that is not
// there, a glyph the shipped font lacks, a corrupt catalogue.
TEST_F(ContentPackTest, TheCheckReportsEveryLanguagesMissingAndWrongTexts) {
    testing_support::TempDir pack;
    std::filesystem::create_directories(pack.path() / "data/font");
    std::filesystem::copy_file(std::string(RAMPARTS_SOURCE_DIR) + "/data/font/mini.ttf",
                               pack.file("data/font/mini.ttf"));
    // The only definition file in this pack. Its Chinese is what the Chinese catalogue has to
    // agree with.
    pack.write("data/modelData/Tools1.plist",
               testing_support::stringPlist({{"Des", "立即恢复5点生命。"}, {"Name", "医疗箱"}}));
    pack.write("data/imgs/opengame_1.png", "a picture in Chinese");
    // Both lists begin with the catalogue header, so the code text with index i stands at i + 1 in
    // them.
    std::vector<std::pair<std::string, std::string>> chinese = {{"", kCatalogHeader}};
    std::vector<std::pair<std::string, std::string>> english = {{"", kCatalogHeader}};
    for (const UiText& text : ui_text::all()) {
        chinese.push_back({text.id, text.chinese});
        english.push_back({text.id, "in English %s %s %s %s %s %s"});
    }
    for (const ContentText& text : ContentText::all()) {
        // The description writes the five as a character where the definition has the digit 5, so
        // it counts as drifted. The name is identical and must not be reported.
        chinese.push_back({text.id, text.id == "Tools1.Des"    ? "立即恢复五点生命。"
                                    : text.id == "Tools1.Name" ? "医疗箱"
                                                               : "中文"});
        // The emoji is a character the copied font cannot draw. It stands in the English list
        // only, so the glyph fault must name English and not Chinese.
        english.push_back({text.id, text.id == "Tools1.Name" ? "Kit \U0001F600" : "English"});
    }
    // Because of the header, index 3 is ui_text::all()[2]. Erasing it does not move index 1, which
    // is still all()[0] in the next line.
    english.erase(english.begin() + 3); // the third code text
    english[1].second = "Notice %s";    // the first one, with a place its Chinese lacks
    pack.write("data/locale/zh/LC_MESSAGES/ramparts.mo", catalogBytes(chinese));
    pack.write("data/locale/en/LC_MESSAGES/ramparts.mo", catalogBytes(english));
    platform::FileUtils::shared().setResourceRoot(pack.folder());
    ContentManifest manifest;
    manifest.localizedPictures = {"data/imgs/opengame_1.png"};

    std::vector<std::string> faults = ContentCheck::run(manifest);
    // Refers to the list itself and not to a copy, so after the second run below the same helper
    // searches the new faults.
    auto reported = [&](const std::string& line) {
        return std::find(faults.begin(), faults.end(), line) != faults.end();
    };
    const std::string en = "data/locale/en/LC_MESSAGES/ramparts.mo: ";
    const std::string zh = "data/locale/zh/LC_MESSAGES/ramparts.mo: ";
    EXPECT_TRUE(reported(en + "no text for \"" + ui_text::all()[2].id + "\""));
    EXPECT_TRUE(reported(en + "\"" + ui_text::all()[0].id + "\" has 1 %s places, its Chinese 0"));
    EXPECT_TRUE(reported(zh + "\"Tools1.Des\" differs from the Chinese of its source"));
    EXPECT_FALSE(reported(zh + "\"Tools1.Name\" differs from the Chinese of its source"));
    EXPECT_TRUE(reported("data/locale/en/imgs/opengame_1.png: missing"));
    EXPECT_TRUE(reported("data/font/mini.ttf: has no glyph for \"\U0001F600\" (en)"));
    EXPECT_FALSE(reported("data/font/mini.ttf: has no glyph for \"\U0001F600\" (zh)"));
    // The English catalogue has both texts of Tools1, so neither may be called missing although
    // other things are wrong with the pack.
    for (const std::string& fault : faults) {
        EXPECT_EQ(fault.find("no text for \"Tools1"), std::string::npos) << fault;
    }

    // Overwrites the valid catalogue with a file whose first bytes are not a catalogue's. It is
    // long enough that its length alone is no reason to refuse it.
    pack.write("data/locale/en/LC_MESSAGES/ramparts.mo",
               "not a catalogue, but long enough for one");
    faults = ContentCheck::run(manifest);
    EXPECT_TRUE(reported("catalogue data/locale/en/LC_MESSAGES/ramparts.mo refused: not a message "
                         "catalogue (wrong magic number)"));
}

// Every text of the pack that stands in a box, laid out there as its label lays it out: at full
// size, no line starts with closing punctuation or ends with opening punctuation.
TEST_F(ContentPackTest, TheBoxedTextsBreakByTheRulesAndFitAtFullSize) {
    // The marks are strings and not chars because each takes several bytes in UTF-8; starts_with()
    // and ends_with() then compare the whole mark.
    const std::vector<std::string> closing = {"。", "，", "、", "！", "？", "）", "」", "：", "；"};
    const std::vector<std::string> opening = {"（", "「"};
    // The sum below comes to 75. A text added to or taken from the boxed ones has to be reflected
    // there, which keeps a group from dropping out of this test unnoticed.
    std::vector<TextBoxCheck::BoxedText> texts = TextBoxCheck::contentTexts();
    // Names and descriptions, then the towers' names on the rings, the targeting choices and
    // the statistics' captions.
    EXPECT_EQ(texts.size(), 4u + 16u * 2 + 4u + 12u * 2 + 4u + 4u + 3u);
    for (const TextBoxCheck::BoxedText& boxed : texts) {
        SCOPED_TRACE(boxed.where);
        platform::TextStyle style = boxed.box.textStyle();
        // Shrinking is allowed as it is for the label. A text that needs it would still fit, but
        // at a smaller size, and the size comparison below would then fail.
        style.minimumScale = platform::LabelTTF::kMinimumFitScale;
        platform::TextFit fit = platform::FontRenderer::shared().fitText(boxed.text, style);
        EXPECT_TRUE(fit.fits);
        EXPECT_FLOAT_EQ(fit.size, boxed.box.size);
        for (const std::string& line : fit.lines) {
            for (const std::string& mark : closing) {
                EXPECT_FALSE(line.starts_with(mark)) << line;
            }
            for (const std::string& mark : opening) {
                EXPECT_FALSE(line.ends_with(mark)) << line;
            }
        }
    }
}

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, which the callers
// notice when the piece they search for is not found.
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
        // Comes after the base's SetUp(), which sets the search paths itself and would otherwise
        // drop the overlay. The pack stays second, so files that are not replaced are still found.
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
    // Read through the source folder's path before the loop writes its overlay, so this stays the
    // pack's own level 1 to compare with.
    ASSERT_TRUE(pack);
    for (const char* saved : {"level1-in-folders.tmx", "level1-in-folders-zstd.tmx"}) {
        SCOPED_TRACE(saved);
        std::string text = sourceFile(std::string("tests/content/tiled/") + saved);
        // Without a folder in the file the comparison below would pass and prove nothing.
        ASSERT_NE(text.find("<group"), std::string::npos);
        // The second round overwrites the first file, so each saved form is checked alone.
        overlay.write("data/maps/level1.tmx", text);
        std::vector<std::string> faults = ContentCheck::run();
        EXPECT_TRUE(faults.empty()) << joined(faults);

        // The same name as in the pack, now found in the overlay.
        auto folders = platform::TMXMapInfo::load("data/maps/level1.tmx");
        ASSERT_TRUE(folders);
        // Folders must not count as layers: the nested ones come out as a flat list of the same
        // length and order. The sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(folders->getLayers().size(), pack->getLayers().size());
        for (std::size_t i = 0; i < pack->getLayers().size(); ++i) {
            EXPECT_EQ(folders->getLayers()[i].name, pack->getLayers()[i].name);
            EXPECT_EQ(folders->getLayers()[i].gids, pack->getLayers()[i].gids);
            // Visibility is compared too, since a layer inside a folder could take on the folder's
            // setting.
            EXPECT_EQ(folders->getLayers()[i].visible, pack->getLayers()[i].visible);
        }
    }
}

TEST_F(OverlaidContentTest, LevelValuesThatDoNotFitAreFaultsNotConversions) {
    std::string level = sourceFile("data/modelData/LevelData1.plist");
    // Changes the first match in the text. The ASSERT only leaves the lambda, but it marks the
    // test as failed if the definition's layout has changed.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::size_t at = level.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        level.replace(at, from.size(), to);
    };
    // The new value is put in front of the old one. 3e10 is 30,000,000,000, beyond a 32-bit int,
    // whose largest value is 2,147,483,647.
    replace("<key>MapStartPos</key>\n\t<string>", "<key>MapStartPos</key>\n\t<string>{3e10,0}");
    // Waves are separated by "|", so these two become waves 1 and 2 ahead of the level's own. The
    // first has a count of 10000 where 1000 is the limit. In the second, a reader that stopped at
    // the "e" would take the id for 3.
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
    // The bad id must be reported as such and not be turned into the name of an enemy file that is
    // then called missing.
    EXPECT_EQ(listed.find("EnemyData-"), std::string::npos) << listed;
}

TEST(ContentManifest, CoversEveryNameTheCodeAsksFor) {
    const ContentManifest& manifest = ContentManifest::game();
    std::set<std::string> known;
    // Goes through pointers so that the lists are not copied. A name may stand in any of them.
    for (const auto* list : {&manifest.pictures, &manifest.armatureFiles, &manifest.sounds,
                             &manifest.fonts, &manifest.bitmapFonts, &manifest.particles,
                             &manifest.localizedPictures, &manifest.codePatterns}) {
        known.insert(list->begin(), list->end());
    }
    known.insert("data/Resourcess"); // the search path, not a file
    std::string unknown;
    // Works in one direction: a name in the code has to be listed, while a listed name that no
    // code mentions is not reported.
    for (const std::string& name : namesInCode()) {
        if (!known.count(name)) {
            unknown += name + "\n";
        }
    }
    EXPECT_TRUE(unknown.empty()) << "names the content check does not know:\n" << unknown;
}

TEST_F(ContentPackTest, TheContentCheckTakesNoSoundDevice) {
    std::string error;
    // Switches the check on through the option's own handler, as the command line would. If no
    // option had that name, the ASSERT after the loop would fail.
    for (const platform::ShellOption& option : GameOptions::shellOptions()) {
        if (option.name == "--check-content") {
            ASSERT_TRUE(option.handler("", error));
        }
    }
    ASSERT_TRUE(GameOptions::checkContent());
    // The device is closed before the run, so finding it closed afterwards means that the check
    // never opened it.
    platform::AudioEngine::shared().shutdown();
    testing::internal::CaptureStdout();
    {
        // The inner scope destroys the application before the captured output is read, so anything
        // printed on the way out is included.
        AppDelegate application;
        application.run();
        // A window that is hidden and shown again during the check (the lifecycle the shell
        // reports) must not wake the sound either.
        application.applicationDidEnterBackground();
        application.applicationWillEnterForeground();
    }
    std::string printed = testing::internal::GetCapturedStdout();
    // The options are shared state; left set, they would make later tests in this process run as
    // content checks.
    GameOptions::clear();
    EXPECT_NE(printed.find("content check: 0 faults"), std::string::npos) << printed;
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    EXPECT_FALSE(platform::AudioEngine::shared().isDeviceOpen());
    // An attempt to open a device that failed would leave it closed as well, but it would show up
    // as an error line.
    for (const std::string& line : capturedLog().errorLines()) {
        EXPECT_EQ(line.find("AudioEngine"), std::string::npos) << line;
    }
    // The engine was shut down above, so the silent backend is set up again for the tests that
    // follow.
    platform::AudioEngine::shared().useSilentBackend();
}
