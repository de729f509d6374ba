/*
 * Checks the order and source of the frames in animations built from numbered files or cached
 * sprite frames, and the horizontal flip action. The file tests run against a temporary resource
 * root holding three numbered pictures, so they tell frames apart by file name. The cache test
 * shares one texture among its frames and tells them apart by pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/ui/AnimationHelper.h"
#include "Classes/ui/KoArmFlipx.h"
#include "harness/DirectorFixture.h"
#include "platform/action/Animation.h"
#include "platform/core/FileUtils.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/SpriteFrameCache.h"

namespace {

class AnimationHelperTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // Any real picture will do for the frames' contents.
        std::string picture = std::string(RAMPARTS_SOURCE_DIR) + "/data/imgs/kaishi_1.png";
        // The three copies have identical pixels and differ only in name, p1.png to p3.png, which
        // is enough to check the order.
        for (int i = 1; i <= 3; ++i) {
            std::filesystem::create_directories(data_.path() / "anim");
            std::filesystem::copy_file(picture,
                                       data_.path() / ("anim/p" + std::to_string(i) + ".png"));
        }
        // Relative names such as "anim/p1.png" now resolve inside the temporary folder.
        platform::FileUtils::shared().setResourceRoot(data_.folder());
    }
    void TearDown() override {
        // The tests reuse the same keys, so cached frames and textures must not outlive the folder
        // they were loaded from.
        platform::SpriteFrameCache::shared().removeSpriteFrames();
        platform::TextureCache::shared().removeAllTextures();
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        DirectorFixture::TearDown();
    }
    // Reduces the texture's source path to its last part, "/tmp/anim/p2.png" to "p2.png". With no
    // slash, npos + 1 wraps to 0 and the whole path is returned.
    static std::string fileOf(platform::Animation* animation, std::size_t index) {
        std::string path = animation->getFrames()[index]->getTexture()->getSourcePath();
        return path.substr(path.find_last_of('/') + 1);
    }

    testing_support::TempDir data_;
};

} // namespace

TEST_F(AnimationHelperTest, NumberedPicturesPlayForwardOrBackward) {
    platform::Animation* forward = AnimationHelper::animationWithFile("anim/p", 3, 0.1f);
    ASSERT_EQ(forward->getFrameCount(), 3u);
    EXPECT_FLOAT_EQ(forward->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(fileOf(forward, 0), "p1.png");
    EXPECT_EQ(fileOf(forward, 2), "p3.png");
    // Each frame covers its whole picture.
    platform::Texture* texture = forward->getFrames()[0]->getTexture();
    EXPECT_EQ(forward->getFrames()[0]->getRect().size, texture->getContentSize());

    platform::Animation* backward = AnimationHelper::animationReverseFile("anim/p", 3, 0.1f);
    ASSERT_EQ(backward->getFrameCount(), 3u);
    EXPECT_EQ(fileOf(backward, 0), "p3.png");
    EXPECT_EQ(fileOf(backward, 1), "p2.png");
    EXPECT_EQ(fileOf(backward, 2), "p1.png");
}

TEST_F(AnimationHelperTest, CachedFramesAreTakenByNameFromOneOrFromZero) {
    platform::Texture* texture = platform::TextureCache::shared().addImage("anim/p1.png");
    ASSERT_NE(texture, nullptr);
    platform::SpriteFrame* frames[4];
    // Four frames, f0.png to f3.png, leave room for a run of three from either start: 0 to 2, or 1
    // to 3.
    for (int i = 0; i < 4; ++i) {
        frames[i] = platform::SpriteFrame::createWithTexture(texture);
        platform::SpriteFrameCache::shared().addSpriteFrame(frames[i],
                                                            "f" + std::to_string(i) + ".png");
    }
    platform::Animation* fromZero = AnimationHelper::animationWithFrame0("f", 3, 0.2f);
    ASSERT_EQ(fromZero->getFrameCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Comparing pointers proves that the cached frames themselves are used, not copies.
        EXPECT_EQ(fromZero->getFrames()[i].get(), frames[i]);
    }
    platform::Animation* fromOne = AnimationHelper::animationWithFrame("f", 3, 0.2f);
    ASSERT_EQ(fromOne->getFrameCount(), 3u);
    EXPECT_EQ(fromOne->getFrames()[0].get(), frames[1]);
    EXPECT_EQ(fromOne->getFrames()[2].get(), frames[3]);
}

TEST_F(AnimationHelperTest, FlipSetsOnlyTheHorizontalScale) {
    platform::Scene* scene = runEmptyScene();
    platform::Node* armature = platform::Node::create();
    // A vertical scale other than 1 would reveal an action that resets or flips both axes.
    armature->setScaleY(2);
    scene->addChild(armature);
    armature->runAction(KoArmFlipx::create(true));
    stepFrames(1);
    EXPECT_EQ(armature->getScaleX(), -1.0f);
    // The reverse of a flip to -1 sets the horizontal scale to +1.
    armature->runAction(KoArmFlipx::create(true)->reverse());
    stepFrames(1);
    EXPECT_EQ(armature->getScaleX(), 1.0f);
    EXPECT_EQ(armature->getScaleY(), 2.0f);
}
