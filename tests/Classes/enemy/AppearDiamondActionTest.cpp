/*
 * Runs the gold pick-up effect on a map and follows its picture and count label through the 1.2
 * seconds of pop, rise and fade. The expected height comes from a small model that adds up the
 * rise update by update, because the effect moves its picture by an amount per update and not per
 * second. One test samples fixed frames at 60 per second; the other runs the effect at two frame
 * rates and compares the heights.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/enemy/AppearDiamondAction.h"
#include "EnemyFixture.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace enemy_test {
namespace {

class AppearDiamondActionTest : public EnemyTest {
protected:
    // Where the drop ends when it starts at y: it rises 3t points at every update with
    // 0.3 <= t < 0.99, t being the elapsed share of its 1.2 seconds.
    static float endY(int framesPerSecond, float y) {
        // Rounded to float and then summed as double; the tests compare heights exactly, so the
        // order and type of these roundings matter.
        const float step = static_cast<float>(1.0 / framesPerSecond);
        const float duration = 1.2f;
        double elapsed = 0;
        // The small margin absorbs rounding in the sum, so 1.2 seconds at 60 per second end after
        // 72 updates and not 73.
        while (elapsed + 1e-6 < duration) {
            elapsed += step;
            const float t = static_cast<float>(std::min(elapsed / duration, 1.0));
            // The finishing update adds no height. At 60 per second the rise covers updates 22 to
            // 71, about 96.9 points in all.
            if (elapsed + 1e-6 < duration && t >= 0.3f && t < 0.99f) {
                y = static_cast<float>(y + 3.0 * t);
            }
        }
        return y;
    }
};

TEST_F(AppearDiamondActionTest, GoldBarWithItsCountPopsRisesAndFades) {
    platform::RefPtr<AppearDiamondAction> drop(
        AppearDiamondAction::create(3, Point(300, 310), 1.2f));
    map()->runAction(drop.get());

    platform::Sprite* gold = drop->getGoldSprite();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getParent(), map());
    EXPECT_EQ(gold->getZOrder(), 10000000);
    EXPECT_EQ(gold->getPosition(), Point(300, 310));
    auto* label = dynamic_cast<platform::LabelBMFont*>(gold->getChildByTag(10001));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+3");
    EXPECT_EQ(label->getZOrder(), -1);
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(label->getPosition(), Point(30, 10)) << "middle of the picture's right edge";
    EXPECT_EQ(label->getAlignment(), platform::TextAlignment::Left);

    // 72 frames at 60 per second; frame k shows t = k / 72.
    const struct {
        int frame;
        float scale;
        std::uint8_t opacity;
    } samples[] = {{7, 0.8f, 230}, {10, 1.2f, 219}, {18, 1.0f, 191}, {36, 1.0f, 127}};
    // Samples name absolute frames, so only the difference is stepped: 7, then 3, 8 and 18.
    // Opacity is 255 x (1 - k / 72) cut to a whole number; frame 10 gives 219.58, shown as 219.
    int ran = 0;
    for (const auto& sample : samples) {
        stepFrames(sample.frame - ran);
        ran = sample.frame;
        EXPECT_EQ(gold->getScale(), sample.scale) << sample.frame;
        EXPECT_EQ(gold->getOpacity(), sample.opacity) << sample.frame;
        EXPECT_EQ(label->getOpacity(), sample.opacity) << sample.frame;
    }
    stepFrames(72 - ran);
    EXPECT_TRUE(drop->isDone());
    EXPECT_EQ(gold->getOpacity(), 0);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(gold->getPositionX(), 300);
    EXPECT_EQ(gold->getPositionY(), endY(60, 310));
    EXPECT_EQ(gold->getParent(), map()) << "kept, transparent, while the action lives";

    // Gives up the test's reference; the picture must leave the map along with the action, not at
    // the moment the action is done.
    drop = nullptr;
    EXPECT_EQ(map()->getChildrenCount(), 0u) << "the picture goes with the action";
}

TEST_F(AppearDiamondActionTest, RiseIsPerUpdateSoLargerAtAHigherFrameRate) {
    auto riseAt = [&](int framesPerSecond) {
        platform::RefPtr<AppearDiamondAction> drop(
            AppearDiamondAction::create(1, Point(0, 0), 1.2f));
        map()->runAction(drop.get());
        // Whole-number arithmetic gives exactly 72 or 144 updates for the 1.2 seconds.
        for (int i = 0; i < framesPerSecond * 12 / 10; ++i) {
            platform::Director::getInstance()->mainLoop(1.0 / framesPerSecond);
        }
        EXPECT_TRUE(drop->isDone());
        return drop->getGoldSprite()->getPositionY();
    };
    const float at60 = riseAt(60);
    const float at120 = riseAt(120);
    EXPECT_EQ(at60, endY(60, 0));
    EXPECT_EQ(at120, endY(120, 0));
    // Twice the updates nearly double the height, about 191.8 against 96.9 points; 1.9 leaves room
    // for the threshold updates.
    EXPECT_GT(at120, 1.9f * at60);
}

} // namespace
} // namespace enemy_test
