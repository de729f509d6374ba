#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PictureSet.h"
#include "platform/render/TextureCache.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class TextureCacheTest : public ::testing::Test {
protected:
    // Relative names such as "data/imgs/red.png" now resolve inside the temporary folder, while
    // the tests write the same files by full path through dir.file().
    void SetUp() override {
        savedRoot = FileUtils::shared().getResourceRoot();
        FileUtils::shared().setResourceRoot(dir.folder());
        std::filesystem::create_directories(dir.path() / "data/imgs");
    }
    void TearDown() override {
        // The cache outlives the fixture, so textures left in it would upset the size checks of
        // later tests. The pool is drained next to drop references still pending from this test.
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        FileUtils::shared().setResourceRoot(savedRoot);
    }
    // Destroyed with the fixture, after TearDown has pointed the resource root back at its former
    // folder.
    testing_support::TempDir dir;
    std::string savedRoot;
};

// Covers an 8 by 8 target with the full texture, using two triangles that share the diagonal from
// corner 0 to corner 2. The black clear matters: where the texture contributes nothing, the target
// shows neither red nor blue.
void drawWholeTexture(OffscreenRenderer& renderer, Texture* texture) {
    Vertex v[4] = {{Point(0, 0), Point(0, 0), Color4B{}},
                   {Point(8, 0), Point(1, 0), Color4B{}},
                   {Point(8, 8), Point(1, 1), Color4B{}},
                   {Point(0, 8), Point(0, 1), Color4B{}}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    renderer.drawTriangles(texture, v, 4, quad, 6);
    renderer.endFrame();
}

TEST_F(TextureCacheTest, ResolvesNamesAndSharesOneTexturePerFile) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/red.png"), 4, 2, kRed));
    Texture* byName = TextureCache::shared().addImage("data/imgs/red.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelSize(), Size(4, 2));
    // Column 3, row 1 is the last pixel of a 4 by 2 picture, so swapped dimensions would not go
    // unnoticed.
    EXPECT_EQ(byName->pixelAt(3, 1), kRed);
    EXPECT_EQ(byName->getSourcePath(), dir.file("data/imgs/red.png"));
    EXPECT_EQ(TextureCache::shared().addImage(dir.file("data/imgs/red.png")), byName);
    EXPECT_EQ(TextureCache::shared().addImage("data/imgs/red.png"), byName);
    // However a name spells the file, it is the one picture.
    EXPECT_EQ(TextureCache::shared().addImage("data/imgs/./red.png"), byName);
    EXPECT_EQ(TextureCache::shared().addImage("data/imgs/../imgs//red.png"), byName);
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

// A name found again without the file system must still answer what resolving it would.
TEST_F(TextureCacheTest, ANameFoundAgainFollowsTheSetTheRootAndRemovals) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/p.png"), 4, 4, kRed));
    std::filesystem::create_directories(dir.path() / "data/hd/imgs");
    ASSERT_TRUE(writeSolidPng(dir.file("data/hd/imgs/p.png"), 8, 8, kBlue));
    TextureCache& cache = TextureCache::shared();
    Texture* standard = cache.addImage("data/imgs/p.png");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(cache.addImage("data/imgs/p.png"), standard);

    PictureSet::setSharp(true);
    Texture* sharp = cache.addImage("data/imgs/p.png");
    PictureSet::setSharp(false);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->pixelAt(0, 0), kBlue);
    EXPECT_EQ(cache.addImage("data/imgs/p.png"), standard);

    testing_support::TempDir other;
    std::filesystem::create_directories(other.path() / "data/imgs");
    ASSERT_TRUE(writeSolidPng(other.file("data/imgs/p.png"), 2, 2, kBlue));
    FileUtils::shared().setResourceRoot(other.folder());
    Texture* elsewhere = cache.addImage("data/imgs/p.png");
    FileUtils::shared().setResourceRoot(dir.folder());
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->getPixelSize(), Size(2, 2));
    EXPECT_EQ(cache.addImage("data/imgs/p.png"), standard);

    // Removed, then the file rewritten: the name is decoded afresh, not answered from memory.
    cache.removeTexture(standard);
    AutoreleasePool::shared().drain();
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/p.png"), 4, 4, kBlue));
    Texture* again = cache.addImage("data/imgs/p.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelAt(0, 0), kBlue);
}

TEST_F(TextureCacheTest, ContentSizeFollowsTheContentScale) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/tile.png"), 128, 64, kRed));
    Texture* texture = TextureCache::shared().addImage("data/imgs/tile.png");
    ASSERT_NE(texture, nullptr);
    // The factor is static and is changed after loading, so the size has to be worked out on
    // request: 128 / 2 = 64 and 64 / 2 = 32.
    Texture::setContentScaleFactor(2);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
    // TearDown does not reset the factor; this line also puts it back for the tests that follow.
    Texture::setContentScaleFactor(1);
    EXPECT_EQ(texture->getContentSize(), Size(128, 64));
}

TEST_F(TextureCacheTest, MissingOrUndecodablePicturesLogOneLineAndAnswerNull) {
    dir.write("data/imgs/broken.png", "this is not a picture");
    // The eight-byte PNG signature and two zero bytes: recognisable as a PNG, but with no image to
    // decode. The explicit length keeps the zeros, at which a plain C string would end.
    dir.write("data/imgs/truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/red.png"), 4, 2, kRed));
    // A name with a NUL byte would open red.png through the C library: it names no file.
    const std::string nul("data/imgs/red.png\0tail", 22);
    for (const std::string& name :
         {std::string("data/imgs/none.png"), std::string("data/imgs/broken.png"),
          std::string("data/imgs/truncated.png"), nul}) {
        // A fresh capture for each name, so the count of one line belongs to that name alone.
        LogCapture capture;
        EXPECT_EQ(TextureCache::shared().addImage(name), nullptr) << name;
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        // NOLINTNEXTLINE(readability-redundant-string-cstr): the log names the file up to a NUL.
        EXPECT_NE(capture.lines()[0].find(name.c_str()), std::string::npos) << capture.lines()[0];
    }
    EXPECT_FALSE(FileUtils::shared().isFileExist(nul));
    EXPECT_FALSE(FileUtils::shared().readFile(nul));
    // A failed load leaves no entry behind.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

// A picture the menus hold but never show (a pressed button) costs no decoding: the cache
// measures a PNG from its header and decodes it when it is first drawn or read.
TEST_F(TextureCacheTest, APngIsDecodedWhenItIsFirstDrawnOrRead) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/late.png"), 6, 4, kRed));
    Texture* late = TextureCache::shared().addImage("data/imgs/late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getPixelSize(), Size(6, 4));
    EXPECT_TRUE(late->isDecodePending());
    // What is decoded is the file as it is at the first use.
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/late.png"), 6, 4, kBlue));
    EXPECT_EQ(late->pixelAt(5, 3), kBlue);
    EXPECT_FALSE(late->isDecodePending());

    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/drawn.png"), 8, 8, kRed));
    Texture* drawn = TextureCache::shared().addImage("data/imgs/drawn.png");
    auto target = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*target, drawn);
    EXPECT_EQ(target->pixelAt(4, 4), kRed);
}

// A PNG whose header is sound but whose pixels are damaged is found out at its first use: one
// log line naming it, nothing drawn, and no further word however often it is drawn again.
TEST_F(TextureCacheTest, APngDamagedPastItsHeaderDrawsNothingAndSaysSoOnce) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/whole.png"), 8, 8, kRed));
    std::string bytes = *FileUtils::shared().readFile("data/imgs/whole.png");
    bytes.resize(40); // the header and the start of the next chunk only
    dir.write("data/imgs/damaged.png", bytes);
    Texture* damaged = TextureCache::shared().addImage("data/imgs/damaged.png");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->getPixelSize(), Size(8, 8));
    auto target = OffscreenRenderer::create(8, 8);
    LogCapture capture;
    drawWholeTexture(*target, damaged);
    drawWholeTexture(*target, damaged);
    EXPECT_EQ(target->pixelAt(4, 4), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(damaged->pixelAt(0, 0), (Color4B{0, 0, 0, 0}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("damaged.png"), std::string::npos) << capture.lines()[0];
    // Made on its own (as the content check does) the same file is refused at once.
    EXPECT_EQ(Texture::createWithFile(dir.file("data/imgs/damaged.png")), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/a.png"), 2, 2, kRed));
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/b.png"), 2, 2, kBlue));
    Texture* held = TextureCache::shared().addImage("data/imgs/a.png");
    // This reference is what separates a.png from b.png, which nobody but the cache keeps.
    held->retain();
    TextureCache::shared().addImage("data/imgs/b.png");
    // References waiting in the pool would otherwise make b.png look held.
    AutoreleasePool::shared().drain();

    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().textureForKey(dir.file("data/imgs/a.png")), held);
    EXPECT_EQ(TextureCache::shared().textureForKey(dir.file("data/imgs/b.png")), nullptr);
    // The pointer stays valid up to here because the cache still has its own reference; the next
    // sweep may then drop the texture.
    held->release();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

TEST_F(TextureCacheTest, ReloadAfterContextLossRestoresThePictures) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/red.png"), 8, 8, kRed));
    Texture* picture = TextureCache::shared().addImage("data/imgs/red.png");
    const std::uint8_t bluePixel[4] = {0, 0, 255, 255};
    RefPtr<Texture> generated = Texture::createWithPixels(bluePixel, 1, 1);
    // This key names no file, so a reload has to bring the picture back from pixels kept in
    // memory.
    TextureCache::shared().addTexture(generated.get(), "generated");
    auto renderer = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*renderer, picture);
    ASSERT_EQ(renderer->pixelAt(4, 4), kRed);

    // What a lost context leaves behind: drawable copies whose contents are gone.
    auto loseContents = [&](Texture* texture) {
        SDL_Texture* copy = texture->textureFor(renderer->getSdlRenderer());
        // Zeros in every channel, four bytes a pixel, written straight into the renderer's copy
        // without the texture being told.
        std::vector<std::uint8_t> garbage(
            std::size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4, 0);
        SDL_UpdateTexture(copy, nullptr, garbage.data(), texture->getPixelsWide() * 4);
    };
    loseContents(picture);
    loseContents(generated.get());
    drawWholeTexture(*renderer, picture);
    // Without this check the test could pass even if the copy had never been damaged.
    ASSERT_NE(renderer->pixelAt(4, 4), kRed) << "the loss was not simulated";

    TextureCache::shared().reloadAllTextures();
    drawWholeTexture(*renderer, picture);
    EXPECT_EQ(renderer->pixelAt(4, 4), kRed);
    drawWholeTexture(*renderer, generated.get());
    EXPECT_EQ(renderer->pixelAt(4, 4), kBlue);
}

TEST_F(TextureCacheTest, APictureHeldByASoftwareTargetKeepsItsPixelsForEveryUse) {
    // The software copy becomes the only home of a file's pixels: reading them, drawing into
    // another target and outliving the first target must all still find them, even with the
    // file gone once they were decoded (at the first draw).
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/red.png"), 8, 8, kRed));
    Texture* picture = TextureCache::shared().addImage("data/imgs/red.png");
    auto first = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*first, picture);
    std::filesystem::remove(dir.file("data/imgs/red.png"));
    ASSERT_EQ(first->pixelAt(4, 4), kRed);
    first.reset(); // the copy holding the pixels goes with its target
    EXPECT_EQ(picture->pixelAt(1, 1), kRed);

    auto second = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*second, picture);
    EXPECT_EQ(second->pixelAt(4, 4), kRed);
    EXPECT_EQ(picture->pixelAt(2, 2), kRed); // read back from the copy
    auto third = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*third, picture);
    second.reset();
    drawWholeTexture(*third, picture);
    EXPECT_EQ(third->pixelAt(4, 4), kRed);
    third.reset();
    EXPECT_EQ(picture->pixelAt(3, 3), kRed);
}

TEST_F(TextureCacheTest, ReloadDecodesTheFileAgainAndKeepsOldPixelsWhenItIsGone) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/swap.png"), 2, 2, kRed));
    Texture* texture = TextureCache::shared().addImage("data/imgs/swap.png");
    // Same path, new contents: the reload must refresh the existing object, since callers keep
    // their pointer to it.
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/swap.png"), 2, 2, kBlue));
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(texture->pixelAt(0, 0), kBlue);

    std::filesystem::remove(dir.file("data/imgs/swap.png"));
    // Starts after the successful reload, so the single line counted comes from the failing one.
    LogCapture capture;
    EXPECT_FALSE(texture->reload());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(texture->pixelAt(0, 0), kBlue);
}

TEST_F(TextureCacheTest, TexturesOutliveTheRendererThatDrewThem) {
    ASSERT_TRUE(writeSolidPng(dir.file("data/imgs/red.png"), 8, 8, kRed));
    Texture* picture = TextureCache::shared().addImage("data/imgs/red.png");
    {
        // The inner scope destroys this renderer before the next one is created, while the texture
        // lives on in the cache.
        auto first = OffscreenRenderer::create(8, 8);
        drawWholeTexture(*first, picture);
    }
    // A new renderer may reuse the old one's address; the texture must not hand out a stale copy.
    auto second = OffscreenRenderer::create(8, 8);
    drawWholeTexture(*second, picture);
    EXPECT_EQ(second->pixelAt(2, 2), kRed);
}

} // namespace
