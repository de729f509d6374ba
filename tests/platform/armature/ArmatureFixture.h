#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace armature_fixture {

// A description with two armatures: "hero" (a body with an arm, pictures "body.png" and
// "arm.png"/"arm_fire.png" registered as sprite frames of 20 x 40 and 10 x 30 points) and
// "spark" (one bone, no movements).
//
// hero's movements:
//   "walk"  24 fps, 12 frames, loops: body x 0 -> 12 (frames 0 -> 12)
//   "shoot" 24 fps, 10 frames, once: arm rotation 0 -> 90 and x 0 -> 10 with easing "in" from
//           frame 0, picture 1 at frame 0, opacity 255 -> 55, scale 1 -> 2
//   "blend" 24 fps, 4 frames, loops, durationTo 6: body y 30 at every key
const std::string& heroDescription();

// Writes the description as data/imgs/hero.ExportJson under `root`, registers the sprite
// frames and points the resource root at `root` (restored by the fixture).
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::TempDir root;
    std::string previousRoot;
};

} // namespace armature_fixture
