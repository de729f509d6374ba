/*
 * Plays the shake and the flash on one node each, first with full motion and then with reduced
 * motion, and samples the node after every frame. The preference is set before the effect starts,
 * and the second pass reuses the node as the first one left it.
 */
#include <gtest/gtest.h>

#include "Classes/preferences/Preferences.h"
#include "Classes/ui/KoFlash.h"
#include "Classes/ui/KoShake.h"
#include "harness/DirectorFixture.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

class ReducedMotionTest : public testing_support::DirectorFixture {};

TEST_F(ReducedMotionTest, AShakeOnlyGoesHome) {
    platform::Scene* scene = runEmptyScene();
    platform::Node* node = platform::Node::create();
    scene->addChild(node);
    const Point home(100, 50);
    for (bool reduced : {false, true}) {
        Preferences::setReducedMotion(reduced);
        // Starting away from home shows that the effect itself puts the node there.
        node->setPosition(Point(3, 3));
        KoShake::shake(node, home);
        bool moved = false;
        for (int frame = 0; frame < 30; ++frame) {
            stepFrames(1);
            // One frame away from home is enough to set this for good, so with reduced motion the
            // very first frame must already find the node at home.
            moved = moved || node->getPosition() != home;
        }
        EXPECT_EQ(moved, !reduced);
        EXPECT_EQ(node->getPosition(), home);
    }
}

// The warning blinks, or with reduced motion fades in to half its strength and out once.
TEST_F(ReducedMotionTest, AFlashBlinksOrFadesSoftly) {
    platform::Scene* scene = runEmptyScene();
    platform::LayerColor* flash = platform::LayerColor::create(platform::Color4B{128, 0, 0, 128});
    flash->setVisible(false);
    scene->addChild(flash);
    for (bool reduced : {false, true}) {
        Preferences::setReducedMotion(reduced);
        KoFlash::flash(flash, 2);
        if (reduced) {
            KoFlash::flash(flash, 2); // a second warning while the first fades changes nothing
        }
        int appearances = 0;
        bool wasVisible = false;
        int brightest = 0;
        for (int frame = 0; frame < 66; ++frame) {
            stepFrames(1);
            // Only a change from hidden to visible counts: ten visible frames in a row add one.
            appearances += flash->isVisible() && !wasVisible;
            wasVisible = flash->isVisible();
            if (flash->isVisible()) {
                brightest = std::max(brightest, int(flash->getOpacity()));
            }
        }
        EXPECT_EQ(appearances, reduced ? 1 : 2);
        // The layer's alpha is 128, so half strength peaks at 64.
        EXPECT_EQ(brightest, reduced ? 64 : 128);
        EXPECT_FALSE(flash->isVisible());
        EXPECT_EQ(flash->getOpacity(), 128) << "the layer's own strength is kept for the next";
    }
}

} // namespace
