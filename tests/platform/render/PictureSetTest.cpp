/*
 * Checks which picture file is decoded for a path, and at what size, when the sharp set is on or
 * off. The fixture builds a small resource tree of one-colour PNGs in a temporary folder and
 * points FileUtils at it; tests then ask TextureCache for the standard path and tell the decoded
 * file by its colour. The sharp flag, localized folder, resource root and cache are shared by the
 * whole process, so tests empty the cache before loading a path again, and TearDown resets all
 * four. The last test compares the two sets on disk through PictureSetCheck, without loading
 * textures.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/PictureSet.h"
#include "platform/render/PictureSetCheck.h"
#include "platform/render/TextureCache.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A resource root whose standard pictures are 4 x 2 and whose sharp copies are 8 x 4, each set
// in its own colour so a test can tell which file was decoded.
class PictureSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be read before it is replaced, as TearDown puts it back.
        savedRoot = FileUtils::shared().getResourceRoot();
        FileUtils::shared().setResourceRoot(dir.folder());
        for (const char* folder :
             {"data/imgs", "data/hd/imgs", "data/locale/en/imgs", "data/hd/locale/en/imgs"}) {
            std::filesystem::create_directories(dir.path() / folder);
        }
        // Red stands for the standard picture, blue for its sharp copy, green for the translated
        // one and white for the translated sharp copy.
        ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/a.png"), 4, 2, kRed));
        ASSERT_TRUE(writeSolidPng(dir.file("data/hd/imgs/a.png"), 8, 4, kBlue));
        ASSERT_TRUE(writeSolidPng(dir.file("data/locale/en/imgs/a.png"), 4, 2, kGreen));
        ASSERT_TRUE(writeSolidPng(dir.file("data/hd/locale/en/imgs/a.png"), 8, 4, kWhite));
        // This picture has no copy under data/hd on purpose: the fallback test relies on that, and
        // the check test removes it first.
        ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/b.png"), 4, 2, kRed));
    }
    void TearDown() override {
        PictureSet::setSharp(false);
        FileUtils::shared().setLocalizedFolder("");
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        FileUtils::shared().setResourceRoot(savedRoot);
    }
    testing_support::TempDir dir;
    std::string savedRoot;
};

TEST_F(PictureSetTest, TheSharpSetIsChosenFromOneAndAHalfTimesTheDesignSize) {
    const struct {
        float scale;
        bool sharp;
    } cases[] = {{1.0f, false}, {1.49f, false}, {1.5f, true}, {1.6875f, true}, {3.0f, true}};
    for (const auto& c : cases) {
        // The limit itself counts as sharp: 1.49 stays standard and 1.5 switches.
        PictureSet::choose(c.scale);
        EXPECT_EQ(PictureSet::isSharp(), c.sharp) << c.scale;
    }
    // A pack without the sharp set (a download of the standard one only) keeps drawing.
    std::filesystem::remove_all(dir.path() / "data/hd");
    LogCapture capture;
    // The last case of the loop left the sharp set on, so a false answer shows that choose turned
    // it off and did not merely leave it alone.
    PictureSet::choose(2.0f);
    EXPECT_FALSE(PictureSet::isSharp());
    EXPECT_TRUE(capture.contains("no sharp pictures")) << capture.lines().size();
}

TEST_F(PictureSetTest, ASharpCopyHasTwiceThePixelsOnTheSamePoints) {
    PictureSet::setSharp(true);
    Texture* sharp = TextureCache::shared().addImage("data/imgs/a.png");
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->getPixelSize(), Size(8, 4));
    EXPECT_EQ(sharp->pixelAt(0, 0), kBlue);
    // The size in points is the pixel size divided by the picture's scale of 2: 8 x 4 becomes 4 x
    // 2, the same as the standard picture.
    EXPECT_EQ(sharp->getContentSize(), Size(4, 2));
    // The content scale factor still applies on top of the picture's own scale.
    Texture::setContentScaleFactor(2);
    // The texture loaded before answers with the new factor without being loaded again: 8 / 2 / 2
    // = 2 across and 4 / 2 / 2 = 1 down.
    EXPECT_EQ(sharp->getContentSize(), Size(2, 1));
    // The factor is static and TearDown doesn't reset it, so it has to go back to 1 here.
    Texture::setContentScaleFactor(1);

    // A translated picture's sharp copy is the translation's, not the source language's.
    FileUtils::shared().setLocalizedFolder("data/locale/en/");
    // The same path is asked for again, so the blue texture must leave the cache first. Pointers
    // taken from the cache earlier are not used after this.
    TextureCache::shared().removeAllTextures();
    Texture* localized = TextureCache::shared().addImage("data/imgs/a.png");
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(localized->pixelAt(0, 0), kWhite);
    EXPECT_EQ(localized->getContentSize(), Size(4, 2));

    FileUtils::shared().setLocalizedFolder("");
    PictureSet::setSharp(false);
    TextureCache::shared().removeAllTextures();
    Texture* standard = TextureCache::shared().addImage("data/imgs/a.png");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->pixelAt(0, 0), kRed);
    EXPECT_EQ(standard->getContentSize(), Size(4, 2));
}

TEST_F(PictureSetTest, AMissingSharpCopyFallsBackToTheStandardPictureWithOneLogLine) {
    PictureSet::setSharp(true);
    LogCapture capture;
    Texture* fallback = TextureCache::shared().addImage("data/imgs/b.png");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getPixelSize(), Size(4, 2));
    EXPECT_EQ(fallback->getContentSize(), Size(4, 2));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("no sharp copy of " + dir.file("data/imgs/b.png")),
              std::string::npos)
        << capture.lines()[0];
    // Emptying the cache forces a second load of the same path, and the count staying at 1 shows
    // that a missing copy is reported once, not on every load.
    TextureCache::shared().removeAllTextures();
    ASSERT_NE(TextureCache::shared().addImage("data/imgs/b.png"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(PictureSetTest, TheCheckFindsMissingExtraAndDisproportionatePictures) {
    const std::string root = dir.folder();
    // Without b.png every standard picture has a sharp copy of twice its size, so the check starts
    // from a tree with nothing to report.
    std::filesystem::remove(dir.path() / "data/imgs/b.png");
    EXPECT_EQ(PictureSetCheck::run(root), std::vector<std::string>{});

    // The width is right, 8 for 4, but the height should be 4 for 2; one wrong side is enough to
    // be reported.
    ASSERT_TRUE(writeSolidPng(dir.file("data/hd/imgs/a.png"), 8, 5, kBlue));
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/c.png"), 3, 3, kRed));
    ASSERT_TRUE(writeSolidPng(dir.file("data/hd/imgs/d.png"), 2, 2, kRed));
    std::filesystem::create_directories(dir.path() / "data/font");
    ASSERT_TRUE(writeSolidPng(dir.file("data/font/page.png"), 2, 2, kRed));
    // The whole list is compared, so the order of the lines counts as well as their text.
    const std::vector<std::string> expected = {
        "data/hd/imgs/a.png: 8x5, not twice the 4x2 of data/imgs/a.png",
        "data/hd/imgs/c.png: missing (the sharp copy of data/imgs/c.png)",
        "data/hd/imgs/d.png: has no standard picture data/imgs/d.png",
    };
    // The skipped folder is named relative to data/, and leaving it out of the next call adds
    // exactly one line.
    EXPECT_EQ(PictureSetCheck::run(root, {"font/"}), expected);
    const std::vector<std::string> withFonts = PictureSetCheck::run(root);
    EXPECT_EQ(withFonts.size(), expected.size() + 1);
    EXPECT_NE(std::find(withFonts.begin(), withFonts.end(),
                        "data/hd/font/page.png: missing (the sharp copy of data/font/page.png)"),
              withFonts.end());

    // With the whole set gone, a single line about the folder replaces one for each picture.
    std::filesystem::remove_all(dir.path() / "data/hd");
    EXPECT_EQ(PictureSetCheck::run(root),
              std::vector<std::string>{"data/hd/: missing (the sharp picture set)"});
}

} // namespace
