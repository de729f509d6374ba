// Frame animations on sprites and progress actions on progress timers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ActionTestFixture.h"
#include "platform/action/Actions.h"
#include "platform/render/Texture.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

using namespace platform;
using action_test::ActionFixture;

namespace {

// Puts a sprite on stage showing frame 3, which threeFrames() leaves out, so seeing 3 again means
// the original frame was restored. The sprite belongs to the scene; the texture and the frames are
// held here.
class ActionFramesTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // 16 x 4 pixels of 4 bytes, cut below into four 4 x 4 frames at x = 0, 4, 8 and 12.
        const std::vector<std::uint8_t> pixels(16 * 4 * 4, 255);
        texture_ = Texture::createWithPixels(pixels.data(), 16, 4);
        for (int i = 0; i < 4; ++i) {
            frames_.emplace_back(
                SpriteFrame::createWithTexture(texture_.get(), {i * 4.0f, 0, 4, 4}));
        }
        sprite_ = Sprite::createWithSpriteFrame(frames_[3].get()); // shows the spare frame
        scene_->addChild(sprite_);
    }

    // The animation of the first three frames, 0.1 s each.
    Animation* threeFrames(unsigned loops = 1, bool restore = false) {
        Animation* animation = Animation::createWithSpriteFrames(
            {frames_[0].get(), frames_[1].get(), frames_[2].get()}, 0.1f, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    // The frame the sprite shows, -1 for none of them.
    int shownFrame() const {
        for (int i = 0; i < 4; ++i) {
            if (sprite_->isFrameDisplayed(frames_[i].get())) {
                return i;
            }
        }
        return -1;
    }
    // The frame shown after each of `count` frames.
    std::vector<int> framesSeen(int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            runFrames(1);
            seen.push_back(shownFrame());
        }
        return seen;
    }

    RefPtr<Texture> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr;
};

// Expands value and count pairs into a flat list: {{0, 2}, {1, 1}} gives 0, 0, 1.
std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [value, count] : runs) {
        out.insert(out.end(), count, value);
    }
    return out;
}

TEST_F(ActionFramesTest, FramesChangeAtTheirDelaysAndTheLastStays) {
    sprite_->runAction(Animate::create(threeFrames()));
    EXPECT_FLOAT_EQ(Animate::create(threeFrames())->getDuration(), 0.3f);
    // A delay of 0.1 s is 6 frames, and the change shows in the sixth, so frame 0 is seen only 5
    // times. The animation ends at step 18 and frame 2 stays for the rest: 5 + 6 + 13 = 24.
    EXPECT_EQ(framesSeen(24), repeated({{0, 5}, {1, 6}, {2, 13}}));
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(ActionFramesTest, LoopsAndRestoringTheOriginalFrame) {
    sprite_->runAction(Animate::create(threeFrames(2, true)));
    // The original frame comes back in the frame the second loop ends.
    EXPECT_EQ(framesSeen(36), repeated({{0, 5}, {1, 6}, {2, 6}, {0, 6}, {1, 6}, {2, 6}, {3, 1}}));
}

TEST_F(ActionFramesTest, RepeatedForeverItCycles) {
    sprite_->runAction(RepeatForever::create(Animate::create(threeFrames())));
    // Step 36 ends the second pass and already shows frame 0 of the third, where the restoring
    // animation above shows frame 3.
    EXPECT_EQ(framesSeen(36), repeated({{0, 5}, {1, 6}, {2, 6}, {0, 6}, {1, 6}, {2, 6}, {0, 1}}));
}

TEST_F(ActionFramesTest, StoppedEarlyItRestoresWhenAsked) {
    sprite_->runAction(Animate::create(threeFrames(1, true)));
    // Step 8 lies between the changes at steps 6 and 12, so frame 1 is showing.
    runFrames(8);
    EXPECT_EQ(shownFrame(), 1);
    sprite_->stopAllActions();
    EXPECT_EQ(shownFrame(), 3);
}

TEST_F(ActionFramesTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrame(frames_[0].get()));
    scene_->addChild(timer);
    timer->runAction(ProgressTo::create(1, 100));
    runFrames(30);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    runFrames(30);
    EXPECT_EQ(timer->getPercentage(), 100);

    timer->runAction(ProgressTo::create(1, 100)); // a full timer fills again from empty
    runFrames(15);
    EXPECT_NEAR(timer->getPercentage(), 25, 1e-3);
    // Stopped so that it does not go on moving the percentage along with the sequence below.
    timer->stopAllActions();

    ProgressFromTo* drain = ProgressFromTo::create(1, 80, 20);
    // The sequence goes 80 to 20 and back, one second each way, whatever the timer held before:
    // halfway down is 50.
    timer->runAction(Sequence::create(drain, drain->reverse()));
    runFrames(30);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    runFrames(30);
    EXPECT_EQ(timer->getPercentage(), 20);
    runFrames(60);
    EXPECT_EQ(timer->getPercentage(), 80);
}

TEST_F(ActionFramesTest, WrongTargetsAreReportedAndLeftAlone) {
    Node* plain = addNode();
    plain->runAction(Animate::create(threeFrames()));
    plain->runAction(ProgressTo::create(0.1f, 100));
    plain->runAction(ProgressFromTo::create(0.1f, 0, 100));
    // 30 frames outlast the longest of the three, 0.3 s or 18 frames. The log must hold one report
    // for each action, not one for each frame.
    runFrames(30);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"a frame animation runs on a sprite",
                                        "a progress action runs on a progress timer",
                                        "a progress action runs on a progress timer"}));
}

} // namespace
